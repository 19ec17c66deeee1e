/*
 * Reads a key script line by line into entries: each line loses its comment, is split into tokens,
 * and becomes a timeout, a wait with its duration, or a key with an optional delay. The first bad
 * line ends parsing, with its line number in the error; an empty script gives no entries.
 */
#include "frontends/headless/key_script.h"

#include <cmath>
#include <cstdlib>

#include "frontends/common/key_names.h"
#include "frontends/common/shown_text.h"
#include "pc/keyboard.h"

namespace frontends {

namespace {

std::vector<std::string> tokens(std::string_view line) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : line) {
    // Carriage returns count as spaces, so a file with CRLF line ends reads as one with LF.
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
  // The "ms" suffix is tried first because it also ends in "s"; the size checks leave at least one
  // character before the suffix.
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
  // The whole number must be read and be finite, from 0 up to 1e7 units; "1.5s" gives 1500000000
  // ns and "250ms" gives 250000000 ns.
  if (!end || *end != '\0' || !std::isfinite(v) || v < 0 || v > 1e7) return std::nullopt;
  return static_cast<pc::Nanos>(std::llround(v * scale));
}

// The key of a KEY token, `repeat:` before it marking a repeat of a held key; error
// names what is wrong.
bool parse_key(const std::string& t, ScriptEntry& e, std::string& error) {
  constexpr std::string_view kRepeat = "repeat:";
  // A bare "repeat:" is no prefix and goes to the key-name parser as it is.
  e.repeat = t.size() > kRepeat.size() && t.starts_with(kRepeat);
  const auto key = parse_key_name(e.repeat ? t.substr(kRepeat.size()) : t, error);
  if (!key) return false;
  e.key = *key;
  return true;
}

}  // namespace

std::optional<std::vector<ScriptEntry>> parse_key_script(std::string_view text, std::string& error) {
  std::vector<ScriptEntry> entries;
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int line_no = 0;
  std::size_t pos = 0;
  // The <= gives a last line without a newline its turn; pos then moves past the end to stop the
  // loop.
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++line_no;
    // Everything from the first "#" on is dropped, even inside a token.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    auto t = tokens(line);
    if (t.empty()) continue;
    // "F10@500ms" is read as "F10 @500ms"; a lone "@" stays a key.
    if (t.size() == 1) {
      // The search starts at 1, so a token that begins with "@" is not split.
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
        // An "@" needs a duration after it; "A @250ms" sets a delay of 250000000, and a key
        // without one keeps delay 0.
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
