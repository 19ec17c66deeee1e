/*
 * Sorts the used record entries into grid cells by their column and row, then turns each cell's
 * sum into a mean. The ring comes from the elliptic distance to the grid centre (40, 12), and the
 * quadrant from which half of the columns and rows holds the entry.
 */
#include <cmath>

#include "base/conversions.h"
#include "results/diagram_style.h"
#include "results/grid_fields_parts.h"

namespace vfs {

std::optional<GridPlace> grid_place(int16_t column, int16_t row) {
  // Off the grid the quadrant rule gives numbers outside 0..3 or the wrong side of the
  // field, so such entries are left out.
  if (column < 0 || column > 80 || row < 0 || row > 24) return std::nullopt;
  const int16_t dx = wrap16(column - 40), dy = wrap16(row - 12);
  const int16_t dx2 = wrap16(dx * dx), dy2 = wrap16(dy * dy);
  double radius = std::sqrt(dx2 / 1600.0 + dy2 / 144.0);
  // The cap keeps the corners, whose radius reaches sqrt 2, in ring 4: column 80, row 12 gives 1,
  // capped to 0.99, so ring 4; column 60 gives 0.5, so ring 2.
  if (radius >= 1.0) radius = 0.99;
  GridPlace place;
  place.ring = trunc_to_int32(5 * radius);
  const int half = column / 41;
  place.quadrant = row / 13 == 0 ? half : 3 - half;
  return place;
}

GridCells pool_grid_entries(const RecordSlot& r) {
  GridCells cells{};
  const int used = evaluated_entries(r);
  for (int k = 0; k < used; ++k) {
    const std::optional<GridPlace> place =
        grid_place(r.entry_point(static_cast<std::size_t>(k)), r.entry_level(static_cast<std::size_t>(k)));
    if (!place) continue;
    GridCell& cell = cells[static_cast<std::size_t>(place->ring)][static_cast<std::size_t>(place->quadrant)];
    cell.value += r.entry_value(static_cast<std::size_t>(k));
    ++cell.count;
  }
  for (auto& ring : cells)
    for (GridCell& cell : ring)
      if (cell.count != 0) cell.value /= static_cast<float>(cell.count);
  return cells;
}

}  // namespace vfs
