// Raster faces rendered by FreeType from an outline font, for code page 866 characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pc/fon.h"

namespace fontgen {

struct RasterRequest {
  std::string outline_path;  // a TrueType font
  std::string name;          // typeface name written into the face
  int pixel_height = 0;      // cell height
  uint8_t first_char = 32;
  uint8_t last_char = 255;
  uint8_t default_char = '?';
};

// The em size in pixels at which the font's ascender and descender, each rounded to
// whole pixels, fill at most `pixel_height` rows.
int em_pixels_for_height(int units_per_em, int ascender, int descender, int pixel_height);

// Renders every character of the range at the cell height, one bit per pixel (FreeType's
// monochrome rendering, hinted). The baseline lies `ascent` rows below the top of the
// cell; a glyph that reaches left of its origin is shifted right (and widened) in a
// proportional face; in a fixed-pitch face every cell has the advance width and what
// lies outside it is cut. Characters the font lacks get the default character's glyph.
std::optional<pc::FontFace> render_raster_face(const RasterRequest& request, std::string* error = nullptr);

}  // namespace fontgen
