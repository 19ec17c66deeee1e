// Waiting on an X connection: sleeps in poll until the server sends something or the
// deadline passes, so that the window tests wait on events, never on a timer.
#pragma once

#include <X11/Xlib.h>

#include <chrono>

namespace sdl_e2e {

// True when input arrived (read it with XPending/XNextEvent); false at the deadline or
// when the connection fails.
bool wait_for_x_input(Display* display, std::chrono::steady_clock::time_point deadline);

}  // namespace sdl_e2e
