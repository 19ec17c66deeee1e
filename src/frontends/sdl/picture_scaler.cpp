/*
 * Finds the band of rows that differ between two pictures and scales an indexed picture into
 * 32-bit pixels; PictureScaler keeps the source column of each destination column, rebuilt only
 * when either width changes.
 */
#include "frontends/sdl/picture_scaler.h"

#include <algorithm>
#include <cstring>

namespace frontends {

std::optional<std::pair<int, int>> changed_rows(const IndexedPicture& a, const IndexedPicture& b) {
  const auto width = static_cast<std::size_t>(a.width);
  auto row_differs = [&](int y) {
    const auto offset = static_cast<std::size_t>(y) * width;
    // Both pictures are read with a's width and height.
    return std::memcmp(a.pixels.data() + offset, b.pixels.data() + offset, width) != 0;
  };
  int first = 0;
  while (first < a.height && !row_differs(first)) ++first;
  if (first == a.height) return std::nullopt;
  int last = a.height - 1;
  while (last > first && !row_differs(last)) --last;
  return std::make_pair(first, last);
}

void PictureScaler::map_columns(int source_width, int dest_width) {
  // The cached map is reused while the widths match; scale only reads it when the factor is not
  // whole.
  if (mapped_source_width_ == source_width && static_cast<int>(column_source_.size()) == dest_width) return;
  column_source_.resize(static_cast<std::size_t>(dest_width));
  for (int x = 0; x < dest_width; ++x)
    column_source_[static_cast<std::size_t>(x)] = nearest_source(x, dest_width, source_width);
  mapped_source_width_ = source_width;
}

void PictureScaler::scale(const IndexedPicture& source, const PixelColors& colors, Size dest_size, uint32_t* dest,
                          int dest_pitch, int first_row, int end_row) {
  if (dest_size.width <= 0 || dest_size.height <= 0 || source.width <= 0 || source.height <= 0) return;
  // A negative or too large end_row means through the last row.
  if (end_row < 0 || end_row > dest_size.height) end_row = dest_size.height;
  map_columns(source.width, dest_size.width);
  auto* base = reinterpret_cast<uint8_t*>(dest);
  const auto row_bytes = static_cast<std::size_t>(dest_size.width) * sizeof(uint32_t);
  const uint32_t* previous_row = nullptr;
  // No source row is -1, so the first row written is always built, never copied.
  int previous_source_row = -1;
  for (int y = std::max(first_row, 0); y < end_row; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * dest_pitch);
    // Rows repeat only when the destination is taller: 350 source rows stretched to 480 copy 130
    // rows instead of rebuilding them.
    int sy = nearest_source(y, dest_size.height, source.height);
    if (sy == previous_source_row) {
      // A repeated source row: copy the row already built.
      std::memcpy(row, previous_row, row_bytes);
      continue;
    }
    const uint8_t* src = source.pixels.data() + static_cast<std::size_t>(sy) * static_cast<std::size_t>(source.width);
    if (dest_size.width % source.width == 0) {
      // A whole factor (the usual case): each source pixel repeated.
      const int factor = dest_size.width / source.width;
      uint32_t* out = row;
      for (int x = 0; x < source.width; ++x) {
        // Only the low 4 bits of an index count, picking one of the 16 colours.
        const uint32_t c = colors[src[x] & 15];
        for (int k = 0; k < factor; ++k) *out++ = c;
      }
    } else {
      const int* map = column_source_.data();
      // Fractional scale: each destination column reads its source column from the cached map.
      for (int x = 0; x < dest_size.width; ++x) row[x] = colors[src[map[x]] & 15];
    }
    previous_row = row;
    previous_source_row = sy;
  }
}

}  // namespace frontends
