/*
 * Follows an X window's title over its own display connection. The constructor opens the
 * connection and asks for the window's property-change events. now reads the name, and wait_for
 * clears the queued events, compares the title, and sleeps in wait_for_x_input until the server
 * sends more or the deadline passes.
 */
#include "tests/frontends/sdl/e2e/window_title.h"

#include <X11/Xlib.h>

#include "tests/frontends/sdl/e2e/x_input.h"

namespace sdl_e2e {

WindowTitle::WindowTitle(const std::string& display, unsigned long window) : window_(window) {
  display_ = XOpenDisplay(display.c_str());
  if (!display_) return;
  XSelectInput(display_, window_, PropertyChangeMask);
  // XSync makes the server take the event selection before the constructor returns.
  XSync(display_, False);
}

WindowTitle::~WindowTitle() {
  if (display_) XCloseDisplay(display_);
}

std::string WindowTitle::now() {
  char* name = nullptr;
  std::string title;
  if (XFetchName(display_, window_, &name) && name) {
    title = name;
    XFree(name);
  }
  return title;
}

bool WindowTitle::wait_for(const std::string& want, std::chrono::steady_clock::time_point deadline) {
  if (!ok()) return false;
  for (;;) {
    // The events so far are taken before the look: a change after it wakes the poll.
    while (XPending(display_) > 0) {
      XEvent e;
      XNextEvent(display_, &e);
    }
    if (now() == want) return true;
    // An event read in during XFetchName sits in Xlib's queue, not on the socket, so poll would
    // not wake for it; look again instead.
    if (XPending(display_) > 0) continue;
    if (!wait_for_x_input(display_, deadline)) return false;
  }
}

}  // namespace sdl_e2e
