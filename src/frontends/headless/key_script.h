// The key script of the headless harness: one entry per line, "#" starts a comment,
// blank lines are ignored. An entry is `KEY [@DELAY]`, `timeout`, or `wait DURATION`;
// KEY is a key name (frontends/common/key_names.h), or `repeat:` and a key name for a
// repeat of a key held down (as a window's auto-repeat sends it).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/clock.h"
#include "pc/keyboard.h"

namespace frontends {

struct ScriptEntry {
  enum class Kind { key, timeout, wait };
  Kind kind = Kind::key;
  pc::PcKey key;        // key: the key it delivers
  bool repeat = false;  // key: delivered as a repeat, not a new press
  pc::Nanos delay = 0;  // key: after arming; wait: its duration
  int line = 0;
};

// Nothing, with "line N: reason" in error, for a bad script; a token it quotes is shown
// escaped and cut (frontends/common/shown_text.h). A UTF-8 byte-order mark is skipped.
std::optional<std::vector<ScriptEntry>> parse_key_script(std::string_view text, std::string& error);

}  // namespace frontends
