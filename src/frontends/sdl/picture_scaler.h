// Turns the indexed picture (palette indexes) into the window's 32-bit pixels at their
// final size: every index through the current palette, nearest-neighbour scaled. Doing
// the scaling here, not in the renderer, makes the picture the same, pixel for pixel, on
// every renderer (the software one included) and keeps rows of a 350-line picture
// stretched to 4:3 sharp.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "frontends/common/text_renderer.h"
#include "frontends/sdl/picture_geometry.h"

namespace frontends {

using PixelColors = std::array<uint32_t, 16>;

// The first and last row in which two pictures of the same size differ; nothing when
// they are equal.
std::optional<std::pair<int, int>> changed_rows(const IndexedPicture& a, const IndexedPicture& b);

class PictureScaler {
 public:
  // dest: dest_size.height rows of dest_pitch bytes, each with dest_size.width pixels.
  // Only rows first_row .. end_row - 1 are written (all rows by default).
  void scale(const IndexedPicture& source, const PixelColors& colors, Size dest_size, uint32_t* dest, int dest_pitch,
             int first_row = 0, int end_row = -1);

 private:
  void map_columns(int source_width, int dest_width);

  std::vector<int> column_source_;  // the source column of each destination column
  int mapped_source_width_ = -1;
};

}  // namespace frontends
