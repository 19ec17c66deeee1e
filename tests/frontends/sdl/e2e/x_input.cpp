/*
 * Polls the X connection's socket for the whole milliseconds left. A poll that ends by timeout or
 * by a signal still returns true, so the caller looks again, and the next call, with no time left,
 * returns false.
 */
#include "tests/frontends/sdl/e2e/x_input.h"

#include <poll.h>

#include <cerrno>

namespace sdl_e2e {

bool wait_for_x_input(Display* display, std::chrono::steady_clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
  if (left <= 0) return false;
  pollfd p{ConnectionNumber(display), POLLIN, 0};
  return poll(&p, 1, static_cast<int>(left)) >= 0 || errno == EINTR;
}

}  // namespace sdl_e2e
