// Drawing on the graphics framebuffer. Geometry (lines, rectangles, ellipses, arcs,
// flood fill) yields pixels; one plot step applies the clip region, the colour and the
// line style (for lines and rectangle outlines) or the fill mask (for filled shapes);
// ellipse and arc outlines are solid, so that outlines closed with arcs stay closed.
// The line style runs on along a line from its start pixel (bit 15 first) and carries
// over from one line_to to the next until move_to or set_line_style starts it afresh
// (a line_to that continues another leaves out their shared point, drawn already, so a
// path of several line_to calls shows the pattern as one line would);
// fill masks are aligned to the screen (row y uses byte y mod 8, bit 7 is the leftmost
// pixel of each group of 8) and their 0 bits leave the pixel unchanged. Coordinates are
// 16-bit values, as the station passes them; drawing in a text mode does nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "pc/flood_fill.h"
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
  void plot_styled(int x, int y);  // line style, advances the style phase
  void plot_filled(int x, int y);  // fill mask
  void plot_solid(int x, int y);
  // A line of plot_solid pixels that leaves the position and style phase alone (strokes
  // of vector fonts).
  void solid_line(int x0, int y0, int x1, int y1);

 private:
  // The clip region within the current mode's screen (empty in text modes).
  ClipBox visible_clip() const;
  // Row y, x_from .. x_to, already clipped: in the current colour through the fill mask.
  void fill_span(int y, int x_from, int x_to);
  void put(int x, int y) {
    video_.pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(video_.width()) +
                    static_cast<std::size_t>(x)] = static_cast<uint8_t>(color_);
  }

  Video& video_;
  int16_t color_ = 15;
  uint16_t style_ = 0xFFFF;
  int style_phase_ = 0;
  bool continues_path_ = false;  // the next line_to continues the last one
  std::optional<FillMask> mask_;
  int clip_x1_ = 0, clip_y1_ = 0, clip_x2_ = -1, clip_y2_ = -1;
  Point position_;
  FloodFill flood_;
};

}  // namespace pc
