/*
 * Draws one stimulus from the test settings and the stimulus box. Element 1 goes at the given
 * corner and the rest are spread evenly on a circle round it. Each element is painted in its
 * colour, in a shape chosen by the box's area. draw_stimulus reads the shared settings and loops
 * over the elements, element_position places each one and draw_element paints it.
 */
#include "stimulus/draw_stimulus.h"

#include <algorithm>
#include <cmath>

#include "base/conversions.h"
#include "station.h"

namespace vfs {

namespace {

struct Position {
  int16_t x;
  int16_t y;
};

Position element_position(int i, int n, int32_t radius, int16_t x, int16_t y, int16_t width, int16_t height) {
  if (i == 1) return {x, y};
  // The n - 1 outer elements split a full turn, starting a quarter turn back. For n = 5, i = 2
  // gives a = 1.5708, which is below because y grows down; i = 3 is left, 4 above and 5 right. n =
  // 1 never reaches this line.
  const double a = i * 6.283 / (n - 1) - 1.5708;
  return {wrap16(x + trunc_to_int32(radius * std::cos(a))),
          wrap16(y + trunc_to_int32(radius * std::sin(a) * 1.1 * height / width))};
}

void draw_element(pc::Pc& pc, int16_t px, int16_t py, int16_t w, int16_t h) {
  // Area 0 gives a pixel, 1 or 2 a 2 x 2 block, and 3 to 6 a filled rectangle. Anything else, a
  // negative wrapped product included, gives an ellipse.
  const int32_t area = wrap16(w * h);
  if (area == 0) {
    pc.set_pixel(px, py);
  } else if (area == 1 || area == 2) {
    pc.set_pixel(px + 1, py + 1);
    pc.set_pixel(px + 1, py);
    pc.set_pixel(px, py + 1);
    pc.set_pixel(px, py);
  } else if (area >= 3 && area <= 6) {
    pc.draw_rectangle(true, px, py, px + w, py + h);
  } else {
    pc.draw_ellipse(true, px, py, px + w, py + h);
  }
}

}  // namespace

int16_t draw_stimulus(Station& s, int16_t colour, int16_t x, int16_t y) {
  const TestSettings& ts = s.config.test_settings;
  const int16_t width = s.config.screen_width;
  const int16_t height = s.config.screen_height;
  const int16_t w = s.stimulus.stimulus_box_width;
  const int16_t h = s.stimulus.stimulus_box_height;
  const int n = low16(ts.element_count);
  // There are colour bytes for nine elements; a larger count draws those nine, in the
  // places that the count gives them.
  const int drawn = std::min<int>(n, static_cast<int>(ts.element_colors.size()));
  // Millimetres become pixels at height / 185 per mm: 4 mm on 480 lines gives 1920 / 185 = 10.
  const int32_t radius =
      static_cast<int32_t>(static_cast<uint32_t>(ts.pattern_radius_mm) * static_cast<uint32_t>(height)) / 185;

  for (int i = 1; i <= drawn; ++i) {
    const Position p = element_position(i, n, radius, x, y, width, height);
    // A colour of -3 paints every element in index 2. Otherwise a colour byte of 120 gives 120 %
    // 16 = 8.
    const int16_t element_colour =
        colour < 0 ? static_cast<int16_t>(-colour - 1)
                   : static_cast<int16_t>(low16(ts.element_colors[static_cast<std::size_t>(i - 1)]) % 16);
    s.pc.set_color(element_colour);
    draw_element(s.pc, p.x, p.y, w, h);
  }
  return 0;
}

}  // namespace vfs
