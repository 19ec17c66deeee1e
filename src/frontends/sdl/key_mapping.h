// What the window's keyboard events mean to the PC. A key-down gives a PC key code only
// for keys that produce no text (Enter, Esc, function and cursor keys, Ctrl and Alt
// combinations); every printable character comes from text input, in code page 866, so
// the letters of any keyboard layout (Cyrillic ones in particular) arrive as the PC's
// keyboard driver delivered them. Pure functions: no display needed.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "pc/keyboard.h"

namespace frontends {

struct KeyDownResult {
  enum class Action { none, deliver, toggle_fullscreen };
  Action action = Action::none;
  pc::PcKey key;
  // The key-down was used up (delivered, or a combination the PC keyboard ignores):
  // text input that this same key press produces must be dropped.
  bool swallows_text = false;
};

KeyDownResult map_key_down(SDL_Keycode sym, SDL_Scancode scancode, uint16_t modifiers);

// The characters of a text input event as code page 866 key codes; characters that the
// code page does not have are dropped.
std::vector<pc::PcKey> map_text_input(std::string_view utf8);

}  // namespace frontends
