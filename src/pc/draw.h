// Drawing on the graphics framebuffer. Geometry (lines, rectangles, ellipses, arcs,
// flood fill) yields pixels; one plot step applies the clip region, the colour and the
// line style (for lines and outlines) or the fill mask (for filled shapes). The line
// style runs on along a line from its start pixel and carries over from one line_to to
// the next; fill masks are aligned to the screen (row y uses byte y mod 8, bit 7 is the
// leftmost pixel of each group of 8) and their 0 bits leave the pixel unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "pc/video.h"

namespace pc {

struct Point {
  int16_t x = 0;
  int16_t y = 0;
};

using FillMask = std::array<uint8_t, 8>;

class Draw {
 public:
  explicit Draw(Video& video) : video_(video) {}

  // What a mode set does: whole-screen clip, position (0, 0), colour = highest index,
  // solid lines, no fill mask.
  void reset();

  void set_color(int16_t color);
  int16_t color() const { return color_; }
  void set_line_style(uint16_t style);
  uint16_t line_style() const { return style_; }
  // No mask: filled shapes are solid.
  void set_fill_mask(const std::optional<FillMask>& mask);
  void set_clip_region(int x1, int y1, int x2, int y2);

  void move_to(int x, int y);
  Point current_position() const { return position_; }
  void line_to(int x, int y);
  void rectangle(bool filled, int x1, int y1, int x2, int y2);
  void ellipse(bool filled, int x1, int y1, int x2, int y2);
  // Counterclockwise on the screen from the direction of (x3, y3) to that of (x4, y4),
  // seen from the centre of the box.
  void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  // Fills from (x, y) up to pixels of the boundary colour, breadth-first.
  void flood_fill(int x, int y, int16_t boundary);
  void set_pixel(int x, int y);

  // The plot steps. Solid plots ignore style and mask (glyphs of text).
  void plot_styled(int x, int y);   // line style, advances the style phase
  void plot_filled(int x, int y);   // fill mask
  void plot_solid(int x, int y);

 private:
  Video& video_;
  int16_t color_ = 15;
  uint16_t style_ = 0xFFFF;
  int style_phase_ = 0;
  std::optional<FillMask> mask_;
  int clip_x1_ = 0, clip_y1_ = 0, clip_x2_ = -1, clip_y2_ = -1;
  Point position_;
};

}  // namespace pc
