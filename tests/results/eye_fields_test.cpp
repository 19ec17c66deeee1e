// The eye fields diagram: sectors of the ring layout filled in the band of each point's
// mean, the legend and its labels, the quadrant curves, and records that must neither
// crash nor paint outside their sectors.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "records/record_files.h"
#include "results/diagrams.h"
#include "results/eye_fields_parts.h"
#include "results_fixture.h"
#include "support/golden.h"

namespace {

using results_test::DiagramStation;
using results_test::Entry;
using results_test::kBottom;
using results_test::kLeft;
using results_test::kRight;
using results_test::kTop;

struct EyeStation : DiagramStation {
  EyeStation(int32_t inner, int32_t outer) {
    record().set_interval_code(-2.0f);
    record().set_inner_ring_code(inner);
    record().set_outer_ring_code(outer);
    station.records.record_file_name.assign("GT1S0109.OP4");
  }
  void draw() { ASSERT_EQ(vfs::eye_fields_diagram(station, kLeft, kTop, kRight, kBottom), 0); }
};

// Rings 1 and 15 with one point per quadrant: points 1..4 are quarter slices from the
// centre (250, 200) out to 2/16 of the full ellipse (175 x 110), points 5..8 quarter rings
// from there out to the full ellipse.
TEST(EyeFieldsDiagram, TwoRingLayoutPutsEachPointInItsQuarter) {
  EyeStation t(1000000, 1);
  t.store({{0.05f, 1}, {0.95f, 5}, {0.55f, 7}});
  t.draw();
  EXPECT_EQ(t.station.stimulus.point_count, 8);
  EXPECT_EQ(t.pixel(245, 196), 1);           // point 1: upper left slice
  EXPECT_EQ(t.pixel(255, 196), 0);           // point 2 has no measurement
  EXPECT_EQ(t.pixel(245, 204), 0);           // nor point 4
  EXPECT_TRUE(t.shows_band(200, 160, 9));    // point 5: upper left quarter ring
  EXPECT_TRUE(t.shows_band(296, 232, 5));    // point 7: lower right quarter ring
  EXPECT_TRUE(t.blank(288, 160, 295, 167));  // point 6 stays background
  EXPECT_TRUE(t.blank(200, 232, 207, 239));  // and point 8
}

// The means, pooled over all levels of a point, fall into the ten bands.
TEST(EyeFieldsDiagram, MeansFillTheirBandsWithTheBandMasks) {
  struct Case {
    std::vector<float> values;
    int band;
  };
  const Case cases[] = {
      {{-5.0f}, 1}, {{0.0f}, 1},  {{0.19f}, 1}, {{0.25f}, 2}, {{0.2f, 0.6f}, 4},
      {{0.55f}, 5}, {{0.99f}, 9}, {{1.0f}, 10}, {{7.0f}, 10},
  };
  for (const Case& c : cases) {
    EyeStation t(0, 1);  // ring 15 only: four quarter slices of the full ellipse
    std::vector<Entry> entries;
    for (float v : c.values) entries.push_back({v, 1, static_cast<int16_t>(entries.size())});
    t.store(entries);
    t.draw();
    EXPECT_TRUE(t.shows_band(200, 160, c.band)) << "first value " << c.values[0];
    EXPECT_TRUE(t.blank(296, 232, 303, 239));
  }
}

// Every stored entry is drawn, the last one too: a one-entry record shows its point.
TEST(EyeFieldsDiagram, EveryEntryIsShownTheLastToo) {
  {
    EyeStation t(0, 1);
    t.store({{0.55f, 1}});
    t.draw();
    EXPECT_TRUE(t.shows_band(200, 160, 5));
    EXPECT_TRUE(t.blank(296, 232, 303, 239));
  }
  {
    EyeStation t(0, 1);
    t.store({{0.55f, 1}, {0.95f, 3}});
    t.draw();
    EXPECT_TRUE(t.shows_band(200, 160, 5));
    EXPECT_TRUE(t.shows_band(296, 232, 9));
  }
}

TEST(EyeFieldsDiagram, NothingDrawnWithoutPointsOrForAPositiveIntervalCode) {
  {
    EyeStation t(0, 0);
    t.store({{0.5f, 1}});
    t.draw();
    EXPECT_TRUE(t.blank(0, 0, 639, 349));
  }
  {
    EyeStation t(0, 1);
    t.record().set_interval_code(0.0f);
    t.store({{0.5f, 1}});
    t.draw();
    EXPECT_TRUE(t.blank(0, 0, 639, 349));
    EXPECT_EQ(t.station.stimulus.point_count, 4);  // the layout is decoded all the same
  }
}

// The second entry's value tells reaction times (below 2) from monitor units; the
// luminance labels come from the column of the file name's eighth character.
TEST(EyeFieldsLegend, LabelsForReactionTimesAndMonitorUnits) {
  struct Case {
    float second_value;
    const char* file_name;
    float low, high;
    std::string labels;
  };
  // Luminance of row i in column c: 10 i + c.
  const Case cases[] = {
      {1.99f, "GT1S0109.OP4", 0.2f, 0.6f, "0.240.280.320.360.400.440.480.520.560.60"},
      {2.0f, "PN01S310.OP4", 10.0f, 30.0f,
       "12.00122.0014.00142.0016.00162.0018.00182.0020.00202.0022.00222.0024.00242.0026.00262.0028.00282.0030.00302."
       "00"},
      {2.0f, "GT1S0109.OP4", 10.0f, 30.0f,
       "12.00121.0014.00141.0016.00161.0018.00181.0020.00201.0022.00221.0024.00241.0026.00261.0028.00281.0030.00301."
       "00"},
      {2.0f, "XX1S0108.OP4", 10.0f, 30.0f,
       "12.00123.0014.00143.0016.00163.0018.00183.0020.00203.0022.00223.0024.00243.0026.00263.0028.00283.0030.00303."
       "00"},
      // A derived scale may end at 64, beyond the table: that label has no luminance.
      {2.0f, "XX1S010A.OP4", 54.0f, 64.0f,
       "55.00550.0056.00560.0057.00570.0058.00580.0059.00590.0060.00600.0061.00610.0062.00620.0063.00630.0064.00"},
  };
  for (const Case& c : cases) {
    EyeStation t(0, 1);
    for (std::size_t i = 0; i < 64; ++i)
      for (std::size_t col = 0; col < 4; ++col) t.station.config.luminance[i][col] = static_cast<float>(10 * i + col);
    t.station.records.record_file_name.assign(c.file_name);
    t.station.results.scale_low = c.low;
    t.station.results.scale_high = c.high;
    t.store({{0.5f, 1}, {c.second_value, 2}});
    t.draw();
    EXPECT_EQ(t.frontend.stdout_bytes, c.labels) << c.file_name;
    const bool reaction = c.second_value < 2.0f;
    const bool beyond_table = c.high > 63.0f;
    for (int row = 13; row <= 22; ++row) {
      EXPECT_EQ(t.cell_has_ink(row, 73), row < 22 || !beyond_table) << row;
      EXPECT_EQ(t.cell_has_ink(row, 57), !reaction) << row;
    }
    // The unit line: "Tsmr" at column 73, or "Monitor Units" from column 53.
    EXPECT_EQ(t.cell_has_ink(23, 53), !reaction);
    EXPECT_TRUE(t.cell_has_ink(23, 73));
  }
}

// In the 640 x 480 mode the labels move down two rows; the unit line stays at row 23.
TEST(EyeFieldsLegend, LabelRowsOfThe480LineMode) {
  EyeStation t(0, 1);
  t.pc.set_video_mode(18);
  t.station.config.screen_height = 480;
  t.store({{0.5f, 1}, {0.5f, 2}});
  t.draw();
  EXPECT_EQ(t.frontend.stdout_bytes, "0.100.200.300.400.500.600.700.800.901.00");
  for (int row = 13; row <= 25; ++row) EXPECT_EQ(t.cell_has_ink(row, 73), row >= 15 && row <= 24) << row;
  EXPECT_EQ(t.pixel(504, 222), 0);  // bars from (505, 222), 16 rows each
  EXPECT_EQ(t.pixel(505, 222), 1);
  EXPECT_EQ(t.pixel(505, 238), 1);
  EXPECT_EQ(t.pixel(505, 239), 2);
}

TEST(EyeFieldsLegend, BarsInBandColoursAndMasks) {
  EyeStation t(0, 1);
  t.store({{0.5f, 1}});
  t.draw();
  // Bar i runs from (505, 167 + 14 (i - 1)) to (555, 167 + 14 i).
  for (int band = 1; band <= 10; ++band) EXPECT_TRUE(t.shows_band(512, 167 + 14 * (band - 1) + 3, band)) << band;
  EXPECT_EQ(t.pixel(504, 170), 0);
  EXPECT_EQ(t.pixel(505, 170), 1);
}

// Quadrant 0 has ring 1 (mean 0.25) and ring 15 (mean 0.5); quadrant 1 only ring 15, a
// single point, so no line.
TEST(EyeFieldsCurves, RingMeansAgainstRadius) {
  EyeStation t(1000000, 1);
  t.store({{0.25f, 1}, {0.5f, 5}, {0.75f, 6}});
  t.draw();
  // x = 442 + (r + 1) x 176 / 16, y = 148 - mean x 96.
  EXPECT_EQ(t.pixel(464, 124), 7);
  EXPECT_EQ(t.pixel(618, 100), 7);
  EXPECT_EQ(t.pixel(541, 112), 7);         // halfway
  EXPECT_TRUE(t.blank(600, 70, 617, 80));  // quadrant 1 stays a move without a line
  // On return: solid fills, solid lines and the chart box as the clip region.
  t.pc.set_color(3);
  t.pc.draw_rectangle(true, 430, 40, 630, 160);
  EXPECT_EQ(t.pixel(441, 100), 0);
  EXPECT_EQ(t.pixel(442, 52), 3);
  EXPECT_EQ(t.pixel(449, 55), 3);
}

TEST(EyeFieldsDiagram, QuadrantMarksNearTheCorners) {
  EyeStation t(0, 1);
  t.store({{0.5f, 1}});
  t.draw();
  EXPECT_EQ(t.pixel(85, 97), 7);
  EXPECT_EQ(t.pixel(410, 97), 8);
  EXPECT_EQ(t.pixel(413, 301), 9);
  EXPECT_EQ(t.pixel(85, 301), 10);
  EXPECT_EQ(t.pixel(1, 1), 14);  // the screen border
  EXPECT_EQ(t.pixel(638, 348), 14);
}

// Points and levels of any value, values that are not numbers, counts beyond the slot
// and crowded layouts whose thinnest sectors cannot hold their fill seed: nothing is
// painted outside the field's box (75..425, 90..310) but the legend, marks and border.
TEST(EyeFieldsDiagram, HostileRecordsStayInsideTheField) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    int32_t inner, outer;
    float value_count;
  };
  const Case cases[] = {
      {99999999, 99999999, 1e30f}, {11111111, 11111111, 504.0f}, {-99999999, 99999999, 504.0f},
      {INT32_MIN, INT32_MAX, nan}, {90000000, 9, 504.0f},        {12302002, 20002, -1.0f},
  };
  for (const Case& c : cases) {
    EyeStation t(c.inner, c.outer);
    t.station.config.params[10] = 1e9f;  // row_shift far off the screen
    std::vector<Entry> entries;
    for (int k = 0; k < 168; ++k) {
      const float v =
          k % 7 == 0 ? nan : (k % 5 == 0 ? std::numeric_limits<float>::infinity() : 0.1f * static_cast<float>(k % 11));
      const int16_t point =
          k % 13 == 0 ? int16_t{-5} : (k % 17 == 0 ? int16_t{32767} : static_cast<int16_t>(k * 7 % 600));
      entries.push_back({v, point, static_cast<int16_t>(-k)});
    }
    t.store(entries);
    t.record().set_value_count(c.value_count);
    t.draw();
    EXPECT_TRUE(t.blank(2, 2, 74, 96)) << c.inner << " " << c.outer;
    EXPECT_TRUE(t.blank(2, 311, 84, 347)) << c.inner << " " << c.outer;
    EXPECT_TRUE(t.blank(426, 150, 479, 347)) << c.inner << " " << c.outer;
  }
}

TEST(EyeFieldsDiagram, GoldenSampleRecord) {
  DiagramStation t;
  t.station.records.file_picture.assign("");
  t.station.records.record_file_name.assign("GT1S0109.OP4");
  t.station.records.record_path.assign("GT1S0109.OP4");
  ASSERT_EQ(vfs::read_record(t.station), 0);
  for (std::size_t i = 0; i < 64; ++i)
    for (std::size_t col = 0; col < 4; ++col) t.station.config.luminance[i][col] = 0.5f * static_cast<float>(i);
  // A threshold record on the monitor-unit scale, as the results view shows it.
  t.station.results.scale_low = 10.0f;
  t.station.results.scale_high = 30.0f;
  t.pc.set_color(14);
  t.pc.draw_rectangle(false, kLeft, kTop, kRight, kBottom);
  ASSERT_EQ(vfs::eye_fields_diagram(t.station, kLeft, kTop, kRight, kBottom), 0);
  EXPECT_TRUE(testing_support::matches_golden("eye_fields_gt1s0109", t.picture()));
}

}  // namespace
