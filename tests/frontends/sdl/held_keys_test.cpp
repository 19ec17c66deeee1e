#include "frontends/sdl/held_keys.h"

#include <gtest/gtest.h>

namespace {

using frontends::HeldKeys;

// Each step: a key goes down (with SDL's repeat mark) or up, or focus is lost; a press
// says whether it counts as a repeat.
TEST(HeldKeys, AKeyDownIsARepeatWhileTheKeyIsHeld) {
  enum class Step { down, up, focus_lost };
  struct Case {
    Step step;
    SDL_Scancode key;
    bool marked = false;
    bool repeat = false;  // what a press returns
  };
  const Case steps[] = {
      {Step::down, SDL_SCANCODE_SPACE, false, false},  // a new press
      {Step::down, SDL_SCANCODE_SPACE, true, true},    // auto-repeat as SDL marks it
      {Step::down, SDL_SCANCODE_SPACE, false, true},   // unmarked, but no release came
      {Step::down, SDL_SCANCODE_A, false, false},      // another key is its own press
      {Step::up, SDL_SCANCODE_SPACE},
      {Step::down, SDL_SCANCODE_SPACE, false, false},  // released, pressed again
      {Step::focus_lost, SDL_SCANCODE_UNKNOWN},
      {Step::down, SDL_SCANCODE_A, false, false},  // its release went elsewhere
      {Step::down, SDL_SCANCODE_UNKNOWN, false, false},
      {Step::down, SDL_SCANCODE_UNKNOWN, true, true},  // an unknown key keeps SDL's mark
  };
  HeldKeys held;
  int n = 0;
  for (const Case& c : steps) {
    ++n;
    switch (c.step) {
      case Step::down: EXPECT_EQ(held.press(c.key, c.marked), c.repeat) << "step " << n; break;
      case Step::up: held.release(c.key); break;
      case Step::focus_lost: held.release_all(); break;
    }
  }
}

}  // namespace
