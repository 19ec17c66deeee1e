#include "tests/frontends/sdl/e2e/window_damage.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include "tests/frontends/sdl/e2e/x_input.h"

namespace sdl_e2e {

WindowDamage::WindowDamage(const std::string& display, unsigned long window) {
  display_ = XOpenDisplay(display.c_str());
  if (!display_) return;
  int error_base = 0;
  if (!XDamageQueryExtension(display_, &event_base_, &error_base)) return;
  // One event when the window's damage goes from none to some; taking the damage away
  // again arms the next.
  damage_ = XDamageCreate(display_, window, XDamageReportNonEmpty);
  XSync(display_, False);
}

WindowDamage::~WindowDamage() {
  // The damage object goes with the connection (or went with its window already).
  if (display_) XCloseDisplay(display_);
}

bool WindowDamage::wait_until(std::chrono::steady_clock::time_point deadline) {
  if (!ok()) return false;
  for (;;) {
    bool drawn = false;
    while (XPending(display_) > 0) {
      XEvent e;
      XNextEvent(display_, &e);
      if (e.type == event_base_ + XDamageNotify) drawn = true;
    }
    if (drawn) {
      // Done before the caller looks again: anything drawn after that is news.
      XDamageSubtract(display_, damage_, None, None);
      XSync(display_, False);
      return true;
    }
    if (!wait_for_x_input(display_, deadline)) return false;
  }
}

}  // namespace sdl_e2e
