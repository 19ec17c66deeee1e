/*
 * Turns the key names a person writes into the PC's keys, trying in turn the fixed names, a single
 * printable character, ctrl+letter, code:N, scan:N and a lone Cyrillic letter, and says what is
 * wrong with a name that fits none.
 */
#include "frontends/common/key_names.h"

#include <cstdlib>
#include <map>

#include "frontends/common/shown_text.h"
#include "pc/cp866.h"

namespace frontends {

namespace {

std::optional<long> parse_int(const std::string& text) {
  // Only a whole decimal number is taken: an empty string or trailing text such as "12x" gives
  // nothing, which the callers report with their range message.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (!end || *end != '\0') return std::nullopt;
  return v;
}

const std::map<std::string, pc::PcKey>& named_keys() {
  using namespace pc::scan;
  static const std::map<std::string, pc::PcKey> keys = {
      {"Enter", {13, false}}, {"Esc", {27, false}},   {"Tab", {9, false}},      {"Backspace", {8, false}},
      {"Space", {32, false}}, {"F1", {F1, true}},     {"F2", {F2, true}},       {"F3", {F3, true}},
      {"F4", {F4, true}},     {"F5", {F5, true}},     {"F6", {F6, true}},       {"F7", {F7, true}},
      {"F8", {F8, true}},     {"F9", {F9, true}},     {"F10", {F10, true}},     {"Home", {Home, true}},
      {"End", {End, true}},   {"PgUp", {PgUp, true}}, {"PgDn", {PgDn, true}},   {"Up", {Up, true}},
      {"Down", {Down, true}}, {"Left", {Left, true}}, {"Right", {Right, true}}, {"Ins", {Ins, true}},
      {"Del", {Del, true}}};
  return keys;
}

}  // namespace

std::optional<pc::PcKey> parse_key_name(const std::string& t, std::string& error) {
  auto named = named_keys().find(t);
  if (named != named_keys().end()) return named->second;
  // Printable ASCII from 33 to 126 only; a space is written as Space.
  if (t.size() == 1 && t[0] > 32 && t[0] < 127) return pc::PcKey{static_cast<uint8_t>(t[0]), false};
  // Either case of letter maps to its control code, e.g. ctrl+c to 3; any other character after
  // ctrl+ falls through to the checks below and ends as an unknown key.
  if (t.rfind("ctrl+", 0) == 0 && t.size() == 6) {
    char c = t[5];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return pc::PcKey{static_cast<uint8_t>(c - 'A' + 1), false};
  }
  if (t.rfind("code:", 0) == 0) {
    auto v = parse_int(t.substr(5));
    if (v && *v >= 1 && *v <= 255) return pc::PcKey{static_cast<uint8_t>(*v), false};
    error = "code:N takes N from 1 to 255";
    return std::nullopt;
  }
  if (t.rfind("scan:", 0) == 0) {
    auto v = parse_int(t.substr(5));
    if (v && *v >= 1 && *v <= 255) return pc::PcKey{static_cast<uint8_t>(*v), true};
    error = "scan:N takes N from 1 to 255";
    return std::nullopt;
  }
  std::size_t len = 0;
  // The whole name must be one UTF-8 character in the Cyrillic block; one with no code page 866
  // byte is an unknown key.
  if (auto c = pc::decode_utf8(t, len); c && len == t.size() && *c >= 0x400 && *c <= 0x4FF) {
    if (auto b = pc::unicode_to_cp866(*c)) return pc::PcKey{*b, false};
  }
  error = "unknown key '" + shown_text(t) + "'";
  return std::nullopt;
}

}  // namespace frontends
