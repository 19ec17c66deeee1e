// The grid eye fields diagram: entries pooled by grid position into five rings and four
// quadrants, the ring quarters filled in the band of their means, the legend, the
// curves, and records that are no grid records or hold positions off the grid.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>

#include "results/diagrams.h"
#include "results/grid_fields_parts.h"
#include "results_fixture.h"
#include "support/golden.h"

namespace {

using results_test::DiagramStation;
using results_test::Entry;
using results_test::kBottom;
using results_test::kLeft;
using results_test::kRight;
using results_test::kTop;

struct GridStation : DiagramStation {
  GridStation() {
    record().set_interval_code(0.0f);
    record().set_inner_ring_code(static_cast<int32_t>(std::bit_cast<uint32_t>(-1.0f)));
  }
  void draw() { ASSERT_EQ(vfs::grid_fields_diagram(station, kLeft, kTop, kRight, kBottom), 0); }
};

TEST(GridPlace, RingAndQuadrantOfGridPositions) {
  struct Case {
    int16_t column, row;
    int ring, quadrant;
  };
  const Case cases[] = {
      {40, 12, 0, 0}, {41, 13, 0, 2}, {0, 12, 4, 0}, {80, 24, 4, 2}, {80, 0, 4, 1},
      {0, 24, 4, 3},  {20, 12, 2, 0}, {40, 3, 3, 0}, {60, 18, 3, 2},
  };
  for (const Case& c : cases) {
    const auto place = vfs::grid_place(c.column, c.row);
    ASSERT_TRUE(place) << c.column << ", " << c.row;
    EXPECT_EQ(place->ring, c.ring) << c.column << ", " << c.row;
    EXPECT_EQ(place->quadrant, c.quadrant) << c.column << ", " << c.row;
  }
  for (auto [column, row] : {std::pair<int16_t, int16_t>{81, 12}, {-1, 12}, {40, 25}, {40, -1}, {32767, -32768}})
    EXPECT_FALSE(vfs::grid_place(column, row)) << column << ", " << row;
}

TEST(GridFieldsDiagram, RingRecordsDrawNothing) {
  GridStation t;
  t.record().set_inner_ring_code(2002002);  // a ring code: a tiny positive float
  t.store({{0.5f, 40, 12}});
  t.draw();
  EXPECT_TRUE(t.blank(0, 0, 639, 349));
}

// Ring 0 (outer box 218..282 x 178..222) and ring 4 (90..410 x 90..310).
TEST(GridFieldsDiagram, CellsFilledInTheBandOfTheirMean) {
  GridStation t;
  t.store({{0.25f, 40, 12}, {0.45f, 40, 11}, {0.95f, 80, 24}, {0.55f, 0, 0}, {0.0f, 41, 13}});
  t.draw();
  EXPECT_TRUE(t.shows_band(232, 184, 3));    // ring 0, quadrant 0: mean 0.35
  EXPECT_TRUE(t.blank(264, 184, 271, 191));  // ring 0, quadrant 1: empty
  EXPECT_TRUE(t.shows_band(336, 272, 9));    // ring 4, quadrant 2
  EXPECT_TRUE(t.shows_band(112, 152, 5));    // ring 4, quadrant 0: (0, 0) lies beyond the ellipse
  EXPECT_TRUE(t.blank(160, 184, 167, 191));  // ring 2 stays background
  EXPECT_TRUE(t.shows_band(264, 208, 1));    // ring 0, quadrant 2: the last entry, 0.0
}

TEST(GridFieldsLegend, BarsAndLabelsAtColumn69) {
  GridStation t;
  t.station.results.scale_low = 0.2f;
  t.station.results.scale_high = 0.6f;
  t.store({{0.5f, 40, 12}});
  t.draw();
  EXPECT_EQ(t.frontend.stdout_bytes, "0.240.280.320.360.400.440.480.520.560.60");
  for (int band = 1; band <= 10; ++band) EXPECT_TRUE(t.shows_band(488, 167 + 14 * (band - 1) + 3, band)) << band;
  EXPECT_EQ(t.pixel(479, 170), 0);
  for (int row = 13; row <= 22; ++row) EXPECT_TRUE(t.cell_has_ink(row, 69)) << row;
}

// Quadrant 0 has rings 0 and 2; quadrant 1 only ring 2, which shows as a single dot.
TEST(GridFieldsCurves, OnePointPerRingWithAMean) {
  GridStation t;
  t.store({{0.25f, 40, 12}, {0.5f, 20, 12}, {0.75f, 60, 12}});
  t.draw();
  // x = 442 + 176 t / 5 + 17, y = 148 - mean x 96.
  EXPECT_EQ(t.pixel(459, 124), 7);
  EXPECT_EQ(t.pixel(529, 100), 7);
  EXPECT_EQ(t.pixel(494, 112), 7);
  EXPECT_EQ(t.pixel(529, 76), 8);
  EXPECT_EQ(t.pixel(528, 76), 0);
  EXPECT_EQ(t.pixel(530, 76), 0);
  EXPECT_EQ(t.pixel(529, 75), 0);
  // On return: solid fills and the chart box as the clip region.
  t.pc.set_color(3);
  t.pc.draw_rectangle(true, 430, 40, 630, 160);
  EXPECT_EQ(t.pixel(441, 100), 0);
  EXPECT_EQ(t.pixel(449, 55), 3);
}

TEST(GridFieldsDiagram, HostileEntriesStayInTheirCells) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  GridStation t;
  std::vector<Entry> entries;
  for (int k = 0; k < 168; ++k) {
    const float v =
        k % 7 == 0 ? nan : (k % 5 == 0 ? -std::numeric_limits<float>::infinity() : 0.1f * static_cast<float>(k % 11));
    entries.push_back({v, static_cast<int16_t>(k * 977 - 30000), static_cast<int16_t>(k * 331 - 20000)});
  }
  entries[3] = {0.5f, 40, 12};
  t.store(entries);
  t.record().set_value_count(1e30f);
  t.station.config.params[10] = std::numeric_limits<float>::infinity();
  t.draw();
  EXPECT_TRUE(t.blank(2, 2, 85, 85));
  EXPECT_TRUE(t.blank(2, 315, 85, 347));
  EXPECT_TRUE(t.blank(415, 180, 470, 347));
}

TEST(GridFieldsDiagram, GoldenGridRecord) {
  GridStation t;
  std::vector<Entry> entries;
  // A sweep of the grid with values that rise from the centre outward, faster upward.
  for (int16_t row = 0; row <= 24; row += 3)
    for (int16_t column = 0; column <= 80; column += 6) {
      const float dx = (column - 40) / 40.0f, dy = (row - 12) / 12.0f;
      entries.push_back({0.25f + 0.3f * (dx * dx + dy * dy) + (dy < 0 ? 0.1f : 0.0f), column, row});
    }
  t.store(entries);
  t.station.results.scale_low = 0.2f;
  t.station.results.scale_high = 0.8f;
  t.pc.set_color(14);
  t.pc.draw_rectangle(false, kLeft, kTop, kRight, kBottom);
  t.draw();
  EXPECT_TRUE(testing_support::matches_golden("grid_fields_sweep", t.picture()));
}

}  // namespace
