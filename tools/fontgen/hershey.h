// Hershey stroke fonts in the .jhf text form and vector faces built from them.
//
// A .jhf line is one glyph: a 5-character glyph number, a 3-character count of the
// coordinate pairs that follow (the margins included), the left and right margins as
// one pair, then the pairs of the strokes; " R" lifts the pen. Each character of a pair
// is a coordinate, its code minus 'R'; y grows downward, the baseline of a capital
// letter lies at 9 and its top at -12.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "pc/fon.h"

namespace fontgen {

struct HersheyGlyph {
  int left = 0;
  int right = 0;
  std::vector<std::vector<std::pair<int, int>>> strokes;  // polylines
};

// The glyphs of a .jhf file in file order; nothing (and the reason) when a line is not
// a glyph.
std::optional<std::vector<HersheyGlyph>> read_jhf(std::istream& in, std::string* error = nullptr);

// The cell of a vector face built from Hershey glyphs: y = -16 is its top row.
inline constexpr int kHersheyCellTop = -16;
inline constexpr int kHersheyCellHeight = 32;
inline constexpr int kHersheyBaseline = 9;

struct VectorRequest {
  std::string name;
  // The glyph of each character of the face (first to last); characters left empty get
  // the default character's glyph.
  uint8_t first_char = 32;
  uint8_t last_char = 126;
  uint8_t default_char = '?';
  std::vector<std::optional<HersheyGlyph>> glyphs;
};

// A proportional vector face: each glyph's cell runs from its left to its right
// margin, strokes from the top-left corner of the cell.
std::optional<pc::FontFace> build_vector_face(const VectorRequest& request, std::string* error = nullptr);

}  // namespace fontgen
