#include "base/conversions.h"
#include "results/diagrams.h"
#include "station.h"

namespace vfs {

namespace {

constexpr int16_t kFrameColour = 14;

// a + d x fraction, the product in double precision and truncated toward zero.
int16_t part_of(int16_t a, int32_t d, double fraction) {
  return wrap16(a + trunc_to_int32(static_cast<double>(d) * fraction));
}

void line(Station& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  s.pc.move_to(wrap16(x0), wrap16(y0));
  s.pc.line_to(wrap16(x1), wrap16(y1));
}

}  // namespace

// Every difference keeps its sign, so a box given right to left or bottom to top gives a
// mirrored frame whose ticks still point away from the inner box.
InnerBox chart_frame(Station& s, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  const int32_t width = x1 - x0;
  const int32_t height = y1 - y0;
  InnerBox box;
  box.left = part_of(x0, width, 0.1);
  box.right = part_of(x0, width, 0.9);
  box.top = part_of(y0, height, 0.1);
  box.bottom = part_of(y0, height, 0.9);
  const int32_t left = box.left, top = box.top, right = box.right, bottom = box.bottom;
  const int32_t xtick = (right - left) / 50;
  const int32_t ytick = (bottom - top) / 50;

  s.pc.set_color(kFrameColour);
  s.pc.draw_rectangle(false, left, top, right, bottom);

  // Ticks along the top and bottom edges; every tenth is long and carries a column of
  // nine dots across the box.
  for (int32_t i = 1; i <= 99; ++i) {
    const int32_t x = left + i * (right - left) / 100;
    int32_t length = ytick / 2;
    if (i % 10 == 0) {
      length = ytick;
      for (int32_t j = 1; j <= 9; ++j) {
        const int32_t y = bottom - j * (bottom - top) / 10;
        s.pc.move_to(wrap16(x), wrap16(y));
        s.pc.set_pixel(wrap16(x), wrap16(y));
      }
    }
    line(s, x, top - length, x, top);
    line(s, x, bottom, x, bottom + length);
  }

  // Ticks along the left and right edges.
  for (int32_t i = 1; i <= 99; ++i) {
    const int32_t y = bottom - i * (bottom - top) / 100;
    const int32_t length = i % 10 == 0 ? xtick / 2 : xtick / 4;
    line(s, left - length, y, left, y);
    line(s, right, y, right + length, y);
  }

  s.pc.move_to(box.left, box.bottom);
  return box;
}

}  // namespace vfs
