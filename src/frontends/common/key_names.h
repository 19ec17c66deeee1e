// The names of keys as a person writes them (the headless key script, --response-key):
// `Enter Esc Tab Backspace Space F1`..`F10 Home End PgUp PgDn Up Down Left Right Ins
// Del`, a printable character, a Cyrillic letter (its code page 866 byte), `ctrl+X`,
// `code:N` (an ordinary key's byte) or `scan:N` (an extended key's scan code).
#pragma once

#include <optional>
#include <string>

#include "pc/keyboard.h"

namespace frontends {

// The key a name stands for; nothing, with what is wrong in error, for a bad name (a
// token it quotes is shown escaped and cut).
std::optional<pc::PcKey> parse_key_name(const std::string& name, std::string& error);

}  // namespace frontends
