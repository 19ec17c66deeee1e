/*
 * Tracks held keys as one bit per scancode: press sets the bit, release clears it.
 */
#include "frontends/sdl/held_keys.h"

namespace frontends {

namespace {

bool known(SDL_Scancode key) { return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES; }

}  // namespace

bool HeldKeys::press(SDL_Scancode key, bool marked_repeat) {
  // Scancodes outside the bitset are not tracked, so only SDL's repeat mark decides.
  if (!known(key)) return marked_repeat;
  const auto bit = static_cast<std::size_t>(key);
  const bool repeat = marked_repeat || down_.test(bit);
  down_.set(bit);
  return repeat;
}

void HeldKeys::release(SDL_Scancode key) {
  if (known(key)) down_.reset(static_cast<std::size_t>(key));
}

}  // namespace frontends
