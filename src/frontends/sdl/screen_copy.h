// A copy of what a ScreenView shows: the window keeps one of the screen it last took, to
// draw it again (blinking, a resized window) while the PC waits, and to tell a changed
// screen from an unchanged one without keeping pointers into the PC.
#pragma once

#include <cstdint>
#include <vector>

#include "frontends/frontend.h"

namespace frontends {

class ScreenCopy {
 public:
  // Whether `view` shows exactly what this copy holds: mode, size, text or pixels,
  // palette, cursor.
  bool matches(const ScreenView& view) const;
  void assign(const ScreenView& view);
  // A view of the copy (valid until the next assign).
  ScreenView view() const;
  // A text screen whose picture changes with the blink phase: a character with the
  // blink bit, or the visible cursor.
  bool blinks() const { return blinks_; }

 private:
  ScreenView meta_;  // everything but the spans
  std::vector<uint8_t> text_;
  std::vector<uint8_t> pixels_;
  bool blinks_ = false;
};

}  // namespace frontends
