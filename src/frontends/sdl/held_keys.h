// Which keys of the window's keyboard are down, from its key-down and key-up events, so
// that a key-down counts as a repeat when SDL marks it so (auto-repeat) or when the key
// went down before with no release seen since: a key held through a stimulus's onset
// then never passes for a new press. Focus lost forgets every key (their releases go to
// another window). Pure: no display needed.
#pragma once

#include <SDL.h>

#include <bitset>

namespace frontends {

class HeldKeys {
 public:
  // The key went down; returns whether that is a repeat rather than a new press.
  bool press(SDL_Scancode key, bool marked_repeat);
  void release(SDL_Scancode key);
  void release_all() { down_.reset(); }

 private:
  std::bitset<SDL_NUM_SCANCODES> down_;
};

}  // namespace frontends
