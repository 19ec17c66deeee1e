#include "pc/cell_font.h"

#include <algorithm>
#include <array>

namespace pc {

namespace cell_font_data {
// Generated at build time from the console fonts (cmake/graphics.cmake).
extern const uint8_t font_8x8[256 * 8];
extern const uint8_t font_8x14[256 * 14];
extern const uint8_t font_8x16[256 * 16];
}  // namespace cell_font_data

namespace {

// The console fonts carry the standard page's currency sign at 0xFD; the station's
// character set has the superscript two there (its unit labels read cd/m²).
constexpr uint8_t kSuperscriptTwo = 0xFD;
constexpr uint8_t kTwo8[8] = {0x70, 0x18, 0x30, 0x60, 0x78, 0x00, 0x00, 0x00};
constexpr uint8_t kTwo14[14] = {0x00, 0x70, 0xD8, 0x18, 0x30, 0x60, 0xC0, 0xF8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr uint8_t kTwo16[16] = {0x00, 0x70, 0xD8, 0x18, 0x30, 0x60, 0xC0, 0xF8,
                                0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

template <std::size_t H>
std::array<uint8_t, 256 * H> with_superscript_two(const uint8_t* source, const uint8_t (&two)[H]) {
  std::array<uint8_t, 256 * H> glyphs{};
  std::copy(source, source + 256 * H, glyphs.begin());
  std::copy(two, two + H, glyphs.data() + kSuperscriptTwo * H);
  return glyphs;
}

}  // namespace

const CellFont& cell_font(int cell_height) {
  static const auto g8 = with_superscript_two<8>(cell_font_data::font_8x8, kTwo8);
  static const auto g14 = with_superscript_two<14>(cell_font_data::font_8x14, kTwo14);
  static const auto g16 = with_superscript_two<16>(cell_font_data::font_8x16, kTwo16);
  static const CellFont k8{8, g8.data()};
  static const CellFont k14{14, g14.data()};
  static const CellFont k16{16, g16.data()};
  if (cell_height >= 16) return k16;
  if (cell_height >= 14) return k14;
  return k8;
}

}  // namespace pc
