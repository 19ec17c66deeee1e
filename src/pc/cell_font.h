// The PC's text fonts (code page 866): 256 glyphs 8 pixels wide, 8, 14 or 16 rows high,
// for the 200-, 350- and 480-line modes. Text pages and text written into graphics
// modes are drawn with them.
#pragma once

#include <cstdint>

namespace pc {

struct CellFont {
  int height;
  const uint8_t* glyphs;  // 256 glyphs of `height` bytes, one a row, bit 7 the leftmost pixel
  const uint8_t* glyph(uint8_t c) const { return glyphs + static_cast<int>(c) * height; }
};

// The font for cells of this height: 8, 14 or 16; any other height gets the tallest
// font not taller than it (8 rows at least).
const CellFont& cell_font(int cell_height);

}  // namespace pc
