#include "frontends/headless/key_script.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "frontends/common/shown_text.h"
#include "pc/cp866.h"
#include "pc/keyboard.h"

namespace frontends {

namespace {

std::vector<std::string> tokens(std::string_view line) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : line) {
    if (c == ' ' || c == '\t' || c == '\r') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// "250ms", "1.5s".
std::optional<pc::Nanos> parse_duration(const std::string& text) {
  double scale = 0;
  std::string number;
  if (text.size() > 2 && text.ends_with("ms")) {
    scale = 1e6;
    number = text.substr(0, text.size() - 2);
  } else if (text.size() > 1 && text.ends_with("s")) {
    scale = 1e9;
    number = text.substr(0, text.size() - 1);
  } else {
    return std::nullopt;
  }
  char* end = nullptr;
  double v = std::strtod(number.c_str(), &end);
  if (!end || *end != '\0' || !std::isfinite(v) || v < 0 || v > 1e7) return std::nullopt;
  return static_cast<pc::Nanos>(std::llround(v * scale));
}

std::optional<long> parse_int(const std::string& text) {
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

// The key of a KEY token; error names what is wrong.
bool parse_key(const std::string& t, ScriptEntry& e, std::string& error) {
  auto named = named_keys().find(t);
  if (named != named_keys().end()) {
    e.key = named->second;
    return true;
  }
  if (t.size() == 1 && t[0] > 32 && t[0] < 127) {
    e.key.code = static_cast<uint8_t>(t[0]);
    return true;
  }
  if (t.rfind("ctrl+", 0) == 0 && t.size() == 6) {
    char c = t[5];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') {
      e.key.code = static_cast<uint8_t>(c - 'A' + 1);
      return true;
    }
  }
  if (t.rfind("code:", 0) == 0) {
    auto v = parse_int(t.substr(5));
    if (v && *v >= 1 && *v <= 255) {
      e.key.code = static_cast<uint8_t>(*v);
      return true;
    }
    error = "code:N takes N from 1 to 255";
    return false;
  }
  if (t.rfind("scan:", 0) == 0) {
    auto v = parse_int(t.substr(5));
    if (v && *v >= 1 && *v <= 255) {
      e.key.code = static_cast<uint8_t>(*v);
      e.key.extended = true;
      return true;
    }
    error = "scan:N takes N from 1 to 255";
    return false;
  }
  std::size_t len = 0;
  if (auto c = pc::decode_utf8(t, len); c && len == t.size() && *c >= 0x400 && *c <= 0x4FF) {
    if (auto b = pc::unicode_to_cp866(*c)) {
      e.key.code = *b;
      return true;
    }
  }
  error = "unknown key '" + shown_text(t) + "'";
  return false;
}

}  // namespace

std::optional<std::vector<ScriptEntry>> parse_key_script(std::string_view text, std::string& error) {
  std::vector<ScriptEntry> entries;
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int line_no = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++line_no;
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    auto t = tokens(line);
    if (t.empty()) continue;
    // "F10@500ms" is read as "F10 @500ms"; a lone "@" stays a key.
    if (t.size() == 1) {
      if (auto at = t[0].find('@', 1); at != std::string::npos) {
        std::string delay = t[0].substr(at);
        t[0].resize(at);
        t.push_back(delay);
      }
    }
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(line_no) + ": " + why;
      return std::nullopt;
    };
    ScriptEntry e;
    e.line = line_no;
    if (t[0] == "timeout") {
      if (t.size() != 1) return fail("timeout takes nothing after it");
      e.kind = ScriptEntry::Kind::timeout;
    } else if (t[0] == "wait") {
      if (t.size() != 2) return fail("wait takes one duration (e.g. 2s or 500ms)");
      auto d = parse_duration(t[1]);
      if (!d) return fail("bad duration '" + shown_text(t[1]) + "'");
      e.kind = ScriptEntry::Kind::wait;
      e.delay = *d;
    } else {
      std::string why;
      if (!parse_key(t[0], e, why)) return fail(why);
      if (t.size() > 2) return fail("a key takes at most one @DELAY");
      if (t.size() == 2) {
        if (t[1].size() < 2 || t[1][0] != '@')
          return fail("expected @DELAY after the key, got '" + shown_text(t[1]) + "'");
        auto d = parse_duration(t[1].substr(1));
        if (!d) return fail("bad delay '" + shown_text(t[1]) + "'");
        e.delay = *d;
      }
    }
    entries.push_back(e);
  }
  return entries;
}

}  // namespace frontends
