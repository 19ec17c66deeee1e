// Reader of .FON files: the NE executable container with its FONT resources, each a
// font in the FNT 2.0 or 3.0 format, raster (bitmaps) or vector (strokes). Everything
// read from a file is checked before it is used: a damaged file is rejected, never
// trusted.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pc {

struct StrokePoint {
  bool pen_up;  // move to (x, y) without drawing
  int16_t x;
  int16_t y;
};

struct Glyph {
  int16_t width = 0;                 // advance in pixels (raster) or font units (vector)
  std::vector<uint8_t> bits;         // raster: pixel_height rows of `width` pixels, 0 or 1
  std::vector<StrokePoint> strokes;  // vector: from the cell's top-left corner

  bool pixel(int x, int y) const {
    return bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] != 0;
  }
};

struct FontFace {
  std::string name;  // typeface name, as stored
  bool vector = false;
  uint16_t version = 0x0200;  // FNT version: 0x0200 or 0x0300
  int16_t points = 0;         // nominal size
  int16_t pixel_height = 0;   // cell height (design height of a vector face)
  int16_t pixel_width = 0;    // cell width of a fixed-pitch face, 0 for proportional
  int16_t ascent = 0;
  int16_t average_width = 0;
  int16_t max_width = 0;
  uint8_t first_char = 0;
  uint8_t last_char = 0;
  uint8_t default_char = 0;  // absolute code (the file stores it relative to first_char)
  uint8_t charset = 0;
  std::vector<Glyph> glyphs;  // first_char .. last_char

  // The glyph of c, or nothing when c lies outside first_char .. last_char.
  const Glyph* glyph(uint8_t c) const;
};

// Limits beyond which a file counts as damaged.
inline constexpr int kMaxFontPixelHeight = 512;
inline constexpr int kMaxGlyphWidth = 512;

// All fonts of a .FON file; nothing when the file is damaged.
std::optional<std::vector<FontFace>> read_fon(std::span<const uint8_t> bytes, std::string* error = nullptr);
// One FNT 2.0 or 3.0 resource.
std::optional<FontFace> read_fnt(std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace pc
