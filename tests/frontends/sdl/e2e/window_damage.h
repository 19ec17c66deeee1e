// Waits for drawing into a window (the X damage extension): a test that compares what a
// window shows with a picture looks again each time something was drawn into it, and
// otherwise blocks, instead of taking screenshots as fast as it can.
#pragma once

#include <chrono>
#include <string>

struct _XDisplay;

namespace sdl_e2e {

class WindowDamage {
 public:
  WindowDamage(const std::string& display, unsigned long window);
  WindowDamage(const WindowDamage&) = delete;
  WindowDamage& operator=(const WindowDamage&) = delete;
  ~WindowDamage();

  // False when the display or its damage extension is not there.
  bool ok() const { return damage_ != 0; }
  // True as soon as something was drawn into the window since the last call returned
  // true (or since this watch began); false when nothing was by the deadline.
  bool wait_until(std::chrono::steady_clock::time_point deadline);

 private:
  _XDisplay* display_ = nullptr;
  unsigned long damage_ = 0;
  int event_base_ = 0;
};

}  // namespace sdl_e2e
