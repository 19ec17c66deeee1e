// What the two eye-field maps share: the screen border, the place and size of the
// legend of the ten colour bands, its labels written as console text, and a flood fill
// that refuses to run when its region would leave the sector it is meant for.
#pragma once

#include <cstdint>
#include <string>

#include "pc/pc.h"

namespace vfs {

struct Station;

struct LegendLayout {
  int16_t legend_x = 0;
  int16_t legend_y = 0;
  int16_t bar_width = 50;
  int16_t bar_height = 0;
  int16_t row_offset = 0;  // of the label rows
  int16_t row_shift = 0;   // ParamBlock entry 10
};

LegendLayout legend_layout(const Station& s);

// The yellow line around the whole screen, one pixel in from its edges.
void draw_screen_border(Station& s);

// A legend value as the labels show it ("%-4.2f").
std::string legend_label(float value);

// Writes text as console output at the one-based text position.
void write_console_at(Station& s, int16_t row, int16_t column, const std::string& text);

// A pixel box, inclusive.
struct PixelBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Flood-fills from the seed up to the boundary colour, but only when the region found
// from there stays inside the box: a seed that fell outside its sector's outline (on a
// sector too thin to hold it) would otherwise flood the rest of the picture. Returns
// whether the fill ran.
bool fill_within(Station& s, int x, int y, int16_t boundary, PixelBox box);

}  // namespace vfs
