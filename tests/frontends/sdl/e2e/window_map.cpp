#include "tests/frontends/sdl/e2e/window_map.h"

#include <X11/Xlib.h>

#include "tests/frontends/sdl/e2e/x_input.h"

namespace sdl_e2e {

namespace {

using Clock = std::chrono::steady_clock;

// A window may go away between listing it and asking for its name: the error that
// follows is no reason to end the test program.
int ignore_error(Display*, XErrorEvent*) { return 0; }

std::optional<Window> mapped_window_named(Display* d, Window root, const std::string& name) {
  Window root_return = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(d, root, &root_return, &parent, &children, &count)) return std::nullopt;
  std::optional<Window> found;
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(d, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    char* window_name = nullptr;
    if (XFetchName(d, children[i], &window_name) && window_name) {
      if (name == window_name) found = children[i];
      XFree(window_name);
    }
  }
  if (children) XFree(children);
  return found;
}

}  // namespace

std::optional<unsigned long> wait_for_window(const std::string& display, const std::string& name,
                                             std::chrono::milliseconds patience) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return std::nullopt;
  const auto end = Clock::now() + patience;
  auto* previous_handler = XSetErrorHandler(ignore_error);
  const Window root = DefaultRootWindow(d);
  // Every window mapped from now on is announced; one mapped before is in the list.
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);
  std::optional<unsigned long> found;
  for (;;) {
    if (const auto w = mapped_window_named(d, root, name)) {
      found = *w;
      break;
    }
    // Events that came in with the replies are queued already; the rest wake the poll.
    if (XPending(d) > 0) {
      while (XPending(d) > 0) {
        XEvent e;
        XNextEvent(d, &e);
      }
      continue;
    }
    if (!wait_for_x_input(d, end)) break;
  }
  XSetErrorHandler(previous_handler);
  XCloseDisplay(d);
  return found;
}

}  // namespace sdl_e2e
