// The four mirrored quadrant bar charts: where each bar stands and how high it reaches,
// the levels' colours and masks, the equal-luminance conversion, and a whole picture of
// a shipped sample record.
#include <gtest/gtest.h>

#include "records/record_files.h"
#include "results/diagram_style.h"
#include "results/diagrams.h"
#include "results/show_results.h"
#include "results_view_fixture.h"
#include "support/golden.h"

namespace {

using results_testing::Entry;
using results_testing::make_record;
using results_testing::Picture;
using results_testing::ResultsStation;

// Rings 1 and 15 with one point per quadrant: points 1-4 on ring 1, 5-8 on ring 15.
constexpr int32_t kOuter = 1, kInner = 1000000;

Picture draw_charts(ResultsStation& t, const vfs::RecordSlot& record, float low, float high) {
  t.enter_graphics();
  t.record() = record;
  t.station.results.scale_low = low;
  t.station.results.scale_high = high;
  EXPECT_EQ(vfs::quadrant_bar_charts(t.station), 0);
  return t.screen();
}

// A bar's four columns from its top row to its bottom row: outline and fill in the colour
// (solid mask), nothing beside it in the row off the frame's axis line.
void expect_solid_bar(const Picture& p, int x, int y_top, int y_bottom, uint8_t colour, int side_row) {
  for (int y = y_top; y <= y_bottom; ++y)
    for (int dx = 0; dx < 4; ++dx) ASSERT_EQ(p.at(x + dx, y), colour) << x + dx << "," << y;
  EXPECT_EQ(p.at(x - 1, side_row), 0);
  EXPECT_EQ(p.at(x + 4, side_row), 0);
}

TEST(QuadrantBarCharts, BarsStandByRingAndReachTheirMean) {
  ResultsStation t;
  t.station.records.record_file_name.assign("BARS0001.OP4");
  // Upper right chart: inner box 323,19 - 604,172, axis 281 to the right.
  // Lower left chart: inner box 317,331 - 36,178, mirrored.
  const Picture p = draw_charts(t,
                                make_record(-10, -2, 3000, kOuter, kInner,
                                            {{0.5f, 2},    // ring 1, quadrant 1
                                             {0.0f, 4},    // ring 1, quadrant 3: below the scale
                                             {0.25f, 6},   // ring 15, quadrant 1, with the next:
                                             {0.75f, 6},   // mean 0.5
                                             {0.5f, 1}}),  // ring 1, quadrant 0: the last entry
                                0.0f, 1.0f);
  // x = 323 + 2 x 281 / 16 - 281 / 10 - 2 = 328; top 172 - 0.5 x 153 = 95.5; foot 171.
  expect_solid_bar(p, 328, 95, 171, 8, 120);
  EXPECT_EQ(p.at(328, 94), 0);
  // Ring 15: 323 + 281 - 28 - 2 = 574.
  expect_solid_bar(p, 574, 95, 171, 8, 120);
  // Mirrored: 317 - 35 + 28 - 2 = 308; a mean at the low end is 2 pixels on the axis.
  expect_solid_bar(p, 308, 178, 179, 8, 179);
  EXPECT_EQ(p.at(308, 180), 0);
  EXPECT_EQ(p.at(308, 177), 0);
  // The last entry stands too: point 1 in the upper left chart, 317 - 35 + 28 - 2 = 308.
  expect_solid_bar(p, 308, 95, 171, 8, 120);
  // The record's name stands at text row 1, column 6, in colour 12.
  bool name = false;
  for (int y = 0; y < 14; ++y)
    for (int x = 40; x < 136; ++x) name = name || p.at(x, y) == 12;
  EXPECT_TRUE(name);
  EXPECT_EQ(t.pc.palette(), t.station.config.test_palette);
  EXPECT_EQ(t.station.stimulus.point_count, 8);
}

TEST(QuadrantBarCharts, LevelsStandFivePixelsApartOutwardInTheirColoursAndMasks) {
  ResultsStation t;
  const Picture p = draw_charts(t,
                                make_record(-10, -2, 3000, kOuter, kInner,
                                            {{2.0f, 2, 1},    // upper right, level 1, above the scale
                                             {0.5f, 1, 3}}),  // upper left, level 3
                                0.0f, 1.0f);
  // Level 1 on the right: 328 + 5 = 333, colour 9, reaching the far edge (row 19); its
  // outline is whole, its inside hatched with mask 2.
  for (int y = 19; y <= 171; ++y) {
    ASSERT_EQ(p.at(333, y), 9) << y;
    ASSERT_EQ(p.at(336, y), 9) << y;
  }
  const auto& mask = vfs::kFillMaskTable[2];
  for (int y = 20; y <= 170; ++y)
    for (int x = 334; x <= 335; ++x) {
      const bool ink = (mask[static_cast<std::size_t>(y % 8)] >> (7 - x % 8)) & 1;
      if (ink)
        ASSERT_EQ(p.at(x, y), 9) << x << "," << y;
      else
        ASSERT_NE(p.at(x, y), 9) << x << "," << y;
    }
  // Level 3 on the left: 317 - 35 + 28 - 15 - 2 = 293, colour 11, top 172 - 76.5.
  EXPECT_EQ(p.at(293, 95), 11);
  EXPECT_EQ(p.at(296, 171), 11);
  EXPECT_EQ(p.at(293, 94), 0);
}

// Afterwards a filled shape covers the whole screen solidly: mask 0, no clip left.
TEST(QuadrantBarCharts, LeavesTheSolidMaskAndTheWholeScreen) {
  ResultsStation t;
  draw_charts(t, make_record(-10, -2, 3000, kOuter, kInner, {{0.5f, 2, 2}}), 0, 1);
  t.pc.set_color(5);
  t.pc.draw_rectangle(true, 0, 0, 639, 349);
  const Picture p = t.screen();
  EXPECT_EQ(std::count(p.indexes.begin(), p.indexes.end(), 5), static_cast<long>(p.indexes.size()));
}

// Every stored entry stands, the last one too: one entry shows its bar, and so does the
// second of two.
TEST(QuadrantBarCharts, EveryEntryStandsTheLastToo) {
  {
    ResultsStation t;
    const Picture p = draw_charts(t, make_record(-10, -2, 3000, kOuter, kInner, {{0.5f, 2}}), 0, 1);
    EXPECT_EQ(p.at(328, 120), 8);  // point 2, upper right
  }
  ResultsStation t;
  const Picture p = draw_charts(t, make_record(-10, -2, 3000, kOuter, kInner, {{0.5f, 2}, {0.5f, 3}}), 0, 1);
  EXPECT_EQ(p.at(328, 120), 8);  // point 2, upper right
  // Point 3, lower right: inner box 323,331 - 604,178, mirrored; mean 0.5 reaches 254.5.
  for (int y = 179; y < 254; ++y) ASSERT_EQ(p.at(329, y), 8) << y;
}

TEST(QuadrantBarCharts, NothingWithoutPointsOrWithANonNegativeInterval) {
  struct Case {
    int32_t outer, inner;
    float interval;
  };
  for (const Case c : {Case{0, 0, -2}, Case{kOuter, kInner, 0}, Case{kOuter, kInner, 1.5f}}) {
    ResultsStation t;
    t.station.config.test_palette[3] = pc::rgb6(7, 8, 9);
    const Picture p =
        draw_charts(t, make_record(-10, c.interval, 3000, c.outer, c.inner, {{0.5f, 2}, {0.5f, 2}}), 0, 1);
    EXPECT_EQ(std::count(p.indexes.begin(), p.indexes.end(), 0), static_cast<long>(p.indexes.size()));
    EXPECT_EQ(t.pc.palette()[3], pc::rgb6(7, 8, 9));  // the test palette all the same
  }
}

// Test code -5: a mean becomes the first unit of column 1 as bright as the mean's row
// in the level's own column. With equal, rising columns that is the mean rounded, and 1
// for a mean below 0.5.
TEST(QuadrantBarCharts, EqualLuminanceUnitsOfTestCode5) {
  struct Case {
    float mean;
    int top;  // 172 - unit x 153 / 10
  };
  for (const Case c : {Case{2.4f, 141}, Case{2.6f, 126}, Case{0.3f, 156}, Case{-0.4f, 156}}) {
    ResultsStation t;
    for (std::size_t row = 0; row < 64; ++row) t.station.config.luminance[row].fill(static_cast<float>(row));
    const Picture p = draw_charts(t, make_record(-5, -2, 3009, kOuter, kInner, {{c.mean, 2}, {0, 1}}), 0, 10);
    EXPECT_EQ(p.at(328, c.top), 8) << c.mean;
    EXPECT_EQ(p.at(328, c.top - 1), 0) << c.mean;
  }
}

TEST(QuadrantBarCharts, ScaleWithoutSpanPutsBarsOnTheAxis) {
  ResultsStation t;
  const Picture p = draw_charts(t, make_record(-10, -2, 3000, kOuter, kInner, {{0.5f, 2}, {0, 1}}), 0.5f, 0.5f);
  expect_solid_bar(p, 328, 171, 172, 8, 171);
}

// Test code -5 reads the mean's row in the column of the level's colour 8 + level:
// levels 0, 1, 2 and 3 read columns 3, 1, 2 and 0. Each column here lies a number of
// units above column 1, so the unit reached names the column.
TEST(QuadrantBarCharts, EqualLuminanceReadsTheColumnOfTheLevelsColour) {
  struct Case {
    int16_t level;
    int unit;  // 2 + the offset of the column read
  };
  for (const Case c : {Case{0, 5}, Case{1, 2}, Case{2, 4}, Case{3, 6}}) {
    ResultsStation t;
    const float offset[4] = {4, 0, 2, 3};  // columns 0 to 3
    for (std::size_t row = 0; row < 64; ++row)
      for (std::size_t col = 0; col < 4; ++col) t.station.config.luminance[row][col] = float(row) + offset[col];
    const Picture p = draw_charts(t, make_record(-5, -2, 3009, kOuter, kInner, {{2.0f, 2, c.level}, {0, 1}}), 0, 10);
    const int x = 328 + 5 * c.level;
    int top = 20;
    while (top < 172 && p.at(x, top) == 0) ++top;
    EXPECT_EQ(top, static_cast<int>(172 - c.unit * 153 / 10.0)) << "level " << c.level;
    EXPECT_EQ(p.at(x, top), 8 + c.level) << "level " << c.level;
  }
}

// The shipped sample of preset 10, through the whole results display.
TEST(QuadrantBarCharts, SampleRecordLN1D01CC) {
  ResultsStation t;
  t.station.records.record_file_name.assign("LN1D01CC.OP4");
  t.station.records.record_path.assign("LN1D01CC.OP4");
  ASSERT_EQ(vfs::read_record(t.station), 0);
  t.frontend.press(27);
  vfs::show_results(t.station);
  ASSERT_EQ(t.frontend.key_waits.size(), 1u);
  const Picture& p = t.frontend.key_waits[0].picture;
  EXPECT_TRUE(testing_support::matches_golden("bar_charts_LN1D01CC", p));
}

}  // namespace
