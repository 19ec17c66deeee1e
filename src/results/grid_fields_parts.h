// The cells of the grid eye fields diagram: entries pooled by ring and quadrant.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace vfs {

struct RecordSlot;

inline constexpr int kGridRings = 5;

struct GridCell {
  float value = 0.0f;  // the sum while pooling, then the mean
  int32_t count = 0;
};

// [ring][quadrant]
using GridCells = std::array<std::array<GridCell, 4>, kGridRings>;

struct GridPlace {
  int ring = 0;
  int quadrant = 0;
};

// The ring and quadrant of a grid position (column 0..80 around 40, row 0..24 around 12);
// nothing for a position off the grid.
std::optional<GridPlace> grid_place(int16_t column, int16_t row);

// The used entries pooled into the cells, each cell holding its mean.
GridCells pool_grid_entries(const RecordSlot& r);

}  // namespace vfs
