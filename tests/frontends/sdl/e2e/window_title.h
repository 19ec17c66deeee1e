// Watches a window's title: a test that waits for the title to read something looks
// again each time a property of the window changes (the X server announces it), and
// otherwise blocks.
#pragma once

#include <chrono>
#include <string>

struct _XDisplay;

namespace sdl_e2e {

class WindowTitle {
 public:
  // Watching starts here: a change made after this is announced.
  WindowTitle(const std::string& display, unsigned long window);
  WindowTitle(const WindowTitle&) = delete;
  WindowTitle& operator=(const WindowTitle&) = delete;
  ~WindowTitle();

  bool ok() const { return display_ != nullptr; }
  // The title now (WM_NAME), empty when there is none.
  std::string now();
  // True once the title reads `want`; false when it does not by the deadline.
  bool wait_for(const std::string& want, std::chrono::steady_clock::time_point deadline);

 private:
  _XDisplay* display_ = nullptr;
  unsigned long window_ = 0;
};

}  // namespace sdl_e2e
