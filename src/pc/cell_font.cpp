#include "pc/cell_font.h"

namespace pc {

namespace cell_font_data {
// Generated at build time from the console fonts (cmake/graphics.cmake).
extern const uint8_t font_8x8[256 * 8];
extern const uint8_t font_8x14[256 * 14];
extern const uint8_t font_8x16[256 * 16];
}  // namespace cell_font_data

const CellFont& cell_font(int cell_height) {
  static const CellFont k8{8, cell_font_data::font_8x8};
  static const CellFont k14{14, cell_font_data::font_8x14};
  static const CellFont k16{16, cell_font_data::font_8x16};
  if (cell_height >= 16) return k16;
  if (cell_height >= 14) return k14;
  return k8;
}

}  // namespace pc
