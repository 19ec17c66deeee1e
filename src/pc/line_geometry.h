// The pixels of a straight line, both end points included, in order from the first
// point to the second (integer error stepping, no floating point).
#pragma once

#include <cstdlib>

namespace pc {

template <class Plot>
void for_each_line_pixel(int x0, int y0, int x1, int y1, Plot&& plot) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int step_x = x0 < x1 ? 1 : -1;
  const int step_y = y0 < y1 ? 1 : -1;
  // 64-bit error: coordinate differences reach 2^17 and the error doubles them.
  long long err = static_cast<long long>(dx) + dy;
  for (;;) {
    plot(x0, y0);
    if (x0 == x1 && y0 == y1) return;
    const long long twice = 2 * err;
    if (twice >= dy) {
      err += dy;
      x0 += step_x;
    }
    if (twice <= dx) {
      err += dx;
      y0 += step_y;
    }
  }
}

}  // namespace pc
