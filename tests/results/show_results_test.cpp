// The results display: the bracket around the view (graphics mode, palettes, the text
// screen restored), the choice of scale and diagram, the titles, closing, and browsing
// through the records that the DiagnosisTexts name.
#include "results/show_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/wait_key.h"
#include "records/record_files.h"
#include "results/results_browsing.h"
#include "results/results_choice.h"
#include "results_view_fixture.h"
#include "support/golden.h"
#include "support/run_station.h"

namespace {

using results_testing::Entry;
using results_testing::make_record;
using results_testing::Picture;
using results_testing::ResultsStation;
using testing_support::record_file_bytes;
using vfs::ResultsDiagram;
using vfs::ResultsTitles;

// A record of reaction times on the ring layout, shown as eye fields.
vfs::RecordSlot reaction_record(float value = 0.4f) {
  return make_record(-6, -2, 3009, 20002, 12302002, {{value, 3}, {value, 7}, {value, 9}});
}

// ---------------------------------------------------------------- the bracket

TEST(ShowResults, TestCode4NeverLeavesTextMode) {
  ResultsStation t;
  t.record() = make_record(4.7f, -2, 3009, 1, 1000000, {{0.3f, 1}, {0.3f, 2}});
  const auto before = t.station.text_screen()[0];
  EXPECT_EQ(vfs::show_results(t.station), 0);
  EXPECT_TRUE(t.frontend.modes.empty());
  EXPECT_TRUE(t.frontend.wait_timeouts.empty());
  EXPECT_EQ(t.station.text_screen()[0], before);
}

// Closed with a key, or asked to stop while it waits (shutdown then finds the text screen).
TEST(ShowResults, RestoresTheTextScreenAndItsPalette) {
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "stopped" : "closed");
    ResultsStation t;
    auto page = t.station.text_screen();
    for (std::size_t i = 0; i < page.size(); ++i) page[i] = static_cast<uint8_t>(i * 7);
    const std::vector<uint8_t> saved(page.begin(), page.end());
    t.station.config.text_palette[1] = pc::rgb6(1, 2, 3);
    t.station.config.diagram_palette[1] = pc::rgb6(4, 5, 6);
    t.record() = reaction_record();
    if (stopped) {
      t.frontend.stop_at_end_of_script = true;
      EXPECT_THROW(vfs::show_results(t.station), pc::StopRequest);
    } else {
      t.frontend.press('x');
      EXPECT_EQ(vfs::show_results(t.station), 0);
    }
    ASSERT_EQ(t.frontend.key_waits.size(), 1u);
    EXPECT_EQ(t.frontend.key_waits[0].picture.palette[1], pc::rgb6(4, 5, 6));  // the diagram palette while shown
    EXPECT_EQ(t.frontend.modes, (std::vector<int16_t>{16, 3}));
    EXPECT_EQ(t.pc.video_mode(), 3);
    EXPECT_EQ(t.page_copy(), saved);
    EXPECT_EQ(t.pc.palette()[1], pc::rgb6(1, 2, 3));
    EXPECT_FALSE(t.pc.cursor_visible());
    EXPECT_EQ(t.pc.screen().page, 0);
  }
}

// Without a graphics mode from the table there is nothing to draw on: no view, no wait.
TEST(ShowResults, NoViewWithoutAGraphicsMode) {
  for (const int8_t index : {int8_t{3}, int8_t{16}, int8_t{-1}}) {
    ResultsStation t;
    t.station.config.test_settings.graphics_mode_index = index;
    t.record() = reaction_record();
    const auto before = t.page_copy();
    EXPECT_EQ(vfs::show_results(t.station), 0);
    EXPECT_TRUE(t.frontend.wait_timeouts.empty()) << int(index);
    EXPECT_EQ(t.page_copy(), before);
    EXPECT_EQ(t.pc.video_mode(), 3);
  }
}

// results_screen's status, seen through the ResultsTable.
int16_t last_status = -99;
int16_t recorded_results_screen(vfs::Station& s) { return last_status = vfs::results_screen(s); }

struct CloseCase {
  int16_t marked_count;
  bool key;  // a key, or the time-out
  uint8_t code;
  int16_t status;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
  *os << "marked " << c.marked_count << (c.key ? " key " + std::to_string(c.code) : std::string(" time-out"));
}

class ClosingTheView : public ::testing::TestWithParam<CloseCase> {};

TEST_P(ClosingTheView, WithoutBrowsingRightsAnyKeyOrTheTimeOutCloses) {
  const CloseCase c = GetParam();
  ResultsStation t;
  t.station.config.results_table[2] = recorded_results_screen;
  t.station.results.marked_count = c.marked_count;
  t.record() = reaction_record();
  if (c.key) t.frontend.press(c.code);
  const uint32_t start = t.pc.ticks();
  last_status = -99;
  vfs::show_results(t.station);
  EXPECT_EQ(last_status, c.status);
  EXPECT_EQ(t.frontend.wait_timeouts, std::vector<int32_t>{1400});
  if (!c.key) {
    EXPECT_EQ(t.pc.ticks() - start, 127u);  // 1400 x 0.091 ticks, about 7 s
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, ClosingTheView,
                         ::testing::Values(CloseCase{0, true, 'x', 0}, CloseCase{0, false, 0, 0},
                                           CloseCase{1, true, '1', 0}, CloseCase{1, false, 0, 0},
                                           CloseCase{0, true, 27, 1}, CloseCase{2, true, 27, 1},
                                           CloseCase{1, true, 68, 1}));

TEST(ResultsScreen, EmptyRecordClosesAtOnceUnlessRecordsAreMarked) {
  for (int16_t marked : {int16_t{0}, int16_t{1}}) {
    ResultsStation t;
    t.station.config.results_table[2] = recorded_results_screen;
    t.station.results.marked_count = marked;
    t.record() = make_record(-6, -2, 3009, 20002, 12302002, {});
    last_status = -99;
    vfs::show_results(t.station);
    EXPECT_EQ(last_status, marked == 0 ? 1 : 0) << "marked_count " << marked;
    EXPECT_EQ(t.frontend.wait_timeouts.size(), marked == 0 ? 0u : 1u);
    EXPECT_EQ(t.frontend.modes, (std::vector<int16_t>{16, 3}));
  }
}

// ---------------------------------------------------------------- scale and diagram

struct ChoiceCase {
  float test_code;
  float interval_code;
  float stimulus_code;
  float p11;
  ResultsDiagram diagram;
  ResultsTitles titles;
  float low, high;  // with entries 0..3 = 0.2, 0.6, 10, 30
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << "test " << c.test_code << " interval " << c.interval_code << " stimulus " << c.stimulus_code << " P11 "
      << c.p11;
}

class ResultsChoiceTable : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ResultsChoiceTable, ScaleDiagramAndTitles) {
  const ChoiceCase c = GetParam();
  vfs::Configuration config;
  config.params[11] = c.p11;
  const auto record = make_record(c.test_code, c.interval_code, c.stimulus_code, 1, 1000000, {});
  const vfs::ResultsChoice got = vfs::choose_results_view(record, config);
  EXPECT_EQ(got.diagram, c.diagram);
  EXPECT_EQ(got.titles, c.titles);
  EXPECT_FLOAT_EQ(got.scale_low, c.low);
  EXPECT_FLOAT_EQ(got.scale_high, c.high);
}

constexpr auto kEye = ResultsDiagram::eye_fields;
constexpr auto kBars = ResultsDiagram::bar_charts;
constexpr auto kGrid = ResultsDiagram::grid_fields;
constexpr auto kRt = ResultsTitles::reaction_times;
constexpr auto kThr = ResultsTitles::thresholds;
constexpr auto kNone = ResultsTitles::none;

INSTANTIATE_TEST_SUITE_P(
    Records, ResultsChoiceTable,
    ::testing::Values(
        // A non-negative interval code (also -0.5, which truncates to 0): grid fields.
        ChoiceCase{-1, 0, 3009, 0, kGrid, kRt, 0.2f, 0.6f}, ChoiceCase{-5, -0.5f, 3009, 0, kGrid, kRt, 0.2f, 0.6f},
        // Thresholds: monitor units (entry 5 > 0), reaction times with P11.
        ChoiceCase{2, -2, 3009, 0, kEye, kThr, 10, 30}, ChoiceCase{-1, -2, 3009, 0, kEye, kThr, 10, 30},
        ChoiceCase{-4, -2, 3010, 0, kEye, kThr, 10, 30}, ChoiceCase{-11, -2, 3008, 0, kEye, kThr, 10, 30},
        ChoiceCase{-3, -2, 3009, 1.9f, kEye, kThr, 0.2f, 0.6f},
        // Reaction-time presets: eye fields without P11, bar charts with it.
        ChoiceCase{-6, -2, 3009, 0, kEye, kRt, 0.2f, 0.6f}, ChoiceCase{-12, -2, 3009, 0, kEye, kRt, 0.2f, 0.6f},
        ChoiceCase{-9, -2, 3009, -1, kBars, kNone, 0.2f, 0.6f},
        // Other non-negative codes: eye fields of reaction times.
        ChoiceCase{1, -2, 3009, 0, kEye, kRt, 0.2f, 0.6f}, ChoiceCase{3, -2, 3009, 1, kEye, kRt, 0.2f, 0.6f},
        // Bar charts.
        ChoiceCase{-5, -2, 3009, 0, kBars, kNone, 10, 30}, ChoiceCase{-5, -2, 3009, 1, kBars, kNone, 0.2f, 0.6f},
        ChoiceCase{-10, -2, 3000, 0, kBars, kNone, 0.2f, 0.6f}, ChoiceCase{-15, -2, 3000, 0, kBars, kNone, 0.2f, 0.6f},
        ChoiceCase{-13, -2, 3012, 0, kBars, kNone, 10, 30}, ChoiceCase{-16, -2, 3000, 1, kBars, kNone, 0.2f, 0.6f}));

// With entry 5 not above 0 the threshold scale comes from the luminance of the stimulus
// colour: its column rises by 1 per unit here, so the ends are the first units above
// entry 4 and above minus entry 5.
TEST(ResultsChoice, ThresholdScaleDerivedFromTheLuminanceTable) {
  struct Case {
    float stimulus_code;
    float p4, p5;
    float low, high;
  };
  const Case cases[] = {
      {3009, 8, -20, 9, 21},       // column 1
      {3008, 8, -20, 9, 21},       // column 3
      {3010, 61.5f, -70, 62, 63},  // no high end within the table: 63
      {3011, 70, -70, 63, 64},     // no low end: 63, and the high end one above
      {3012, 8, -20, 10, 30},      // colour 12 has no column: monitor units
      {3009, 8, 0.5f, 10, 30},     // entry 5 above 0: monitor units
  };
  for (const Case& c : cases) {
    vfs::Configuration config;
    for (std::size_t row = 0; row < 64; ++row) config.luminance[row] = {float(row), float(row), float(row), float(row)};
    config.luminance[9][2] = 0;  // another column's rows do not count
    config.params[4] = c.p4;
    config.params[5] = c.p5;
    const auto got = vfs::choose_results_view(make_record(-2, -2, c.stimulus_code, 1, 1000000, {}), config);
    EXPECT_EQ(got.titles, kThr);
    EXPECT_FLOAT_EQ(got.scale_low, c.low) << c.stimulus_code;
    EXPECT_FLOAT_EQ(got.scale_high, c.high) << c.stimulus_code;
  }
}

// Colours 8, 9, 10 and 11 read luminance columns 3, 1, 2 and 0: each column here lies
// 5 units later than the one before it, so the scale's ends name the column.
TEST(ResultsChoice, ColoursEightToElevenReadColumnsThreeOneTwoZero) {
  struct Case {
    float stimulus_code;
    int column;
  };
  for (const Case c : {Case{3008, 3}, Case{3009, 1}, Case{3010, 2}, Case{3011, 0}}) {
    vfs::Configuration config;
    for (std::size_t row = 0; row < 64; ++row)
      for (std::size_t col = 0; col < 4; ++col) config.luminance[row][col] = float(row) - 5.0f * float(col);
    config.params[4] = 8;
    config.params[5] = -20;
    const auto got = vfs::choose_results_view(make_record(-2, -2, c.stimulus_code, 1, 1000000, {}), config);
    EXPECT_FLOAT_EQ(got.scale_low, 9.0f + 5.0f * float(c.column)) << c.stimulus_code;
    EXPECT_FLOAT_EQ(got.scale_high, 21.0f + 5.0f * float(c.column)) << c.stimulus_code;
  }
}

// ---------------------------------------------------------------- the drawing step

// A text as output_text draws it at (row, column) in the colour, on a blank screen.
Picture text_alone(int16_t row, int16_t column, int16_t colour, const std::string& text) {
  ResultsStation t;
  t.enter_graphics();
  t.pc.set_text_color(colour);
  t.pc.set_text_position(row, column);
  t.pc.output_text(text);
  return t.screen();
}

void expect_text_cells(const Picture& shown, int16_t row, int16_t column, int16_t colour, const std::string& text) {
  const Picture alone = text_alone(row, column, colour, text);
  const int x0 = (column - 1) * 8, y0 = (row - 1) * 14;
  bool inked = false;
  for (int y = y0; y < y0 + 14; ++y) {
    for (int x = x0; x < x0 + 8 * static_cast<int>(text.size()); ++x) {
      ASSERT_EQ(shown.at(x, y), alone.at(x, y)) << "\"" << text << "\" at " << x << "," << y;
      inked = inked || alone.at(x, y) == colour;
    }
  }
  EXPECT_TRUE(inked) << text;
}

TEST(ResultsScreen, TitlesForReactionTimesAndThresholds) {
  for (const bool thresholds : {false, true}) {
    ResultsStation t;
    t.station.config.params[10] = 2.9f;  // row_shift 2
    t.station.records.record_file_name.assign("TITLES01.OP4");
    // No ring points: the eye fields stay empty, the frame and titles remain.
    t.record() = make_record(thresholds ? -1 : -6, -2, 3009, 0, 0, {{0.3f, 1}, {0.3f, 2}});
    vfs::show_results(t.station);
    ASSERT_EQ(t.frontend.key_waits.size(), 1u);
    const Picture& shown = t.frontend.key_waits[0].picture;
    expect_text_cells(shown, 4, 8, 11, "TITLES01.OP4");
    expect_text_cells(shown, 2, 28, 13, "EYE FIELDS SENSITIVITY");
    if (thresholds) {
      expect_text_cells(shown, 3, 23, 12, "Luminance Sensitivity Thresholds");
      expect_text_cells(shown, 5, 52, 12, "Thr");
    } else {
      expect_text_cells(shown, 3, 26, 12, "SensoryMotor Reaction Time");
      expect_text_cells(shown, 5, 52, 12, "Tsmr");
    }
    expect_text_cells(shown, 14, 71, 12, "Radius");
    expect_text_cells(shown, 3, 59, 13, "Quadrants average");
    expect_text_cells(shown, 7, 14, 13, "Eye fields diagram");
    EXPECT_EQ(shown.at(442, 52), 14);  // the chart frame of the 350-line layout
    EXPECT_EQ(shown.at(618, 148), 14);
  }
}

TEST(ResultsScreen, DrawsTheChosenDiagramWithItsScale) {
  struct Case {
    float test_code, interval_code;
    bool frame;  // the results frame and titles, or the four bar charts
    float low, high;
  };
  const Case cases[] = {{-6, -2, true, 0.2f, 0.6f},
                        {-1, -2, true, 10, 30},
                        {-1, 3, true, 0.2f, 0.6f},
                        {-10, -2, false, 0.2f, 0.6f},
                        {-5, -2, false, 10, 30}};
  for (const Case& c : cases) {
    ResultsStation t;
    t.record() = make_record(c.test_code, c.interval_code, 3009, 1, 1000000, {{0.3f, 1}, {0.3f, 2}});
    vfs::show_results(t.station);
    ASSERT_EQ(t.waits.size(), 1u);
    ASSERT_EQ(t.frontend.key_waits.size(), 1u);
    const auto& w = t.waits[0];
    const Picture& shown = t.frontend.key_waits[0].picture;
    EXPECT_FLOAT_EQ(w.scale_low, c.low) << c.test_code;
    EXPECT_FLOAT_EQ(w.scale_high, c.high) << c.test_code;
    EXPECT_EQ(shown.at(442, 52) == 14, c.frame) << c.test_code;
    EXPECT_EQ(shown.at(317, 19) == 14, !c.frame) << c.test_code;  // upper left bar chart
  }
}

// A record of the grid kind whose ring code field holds no grid data: the view shows
// the chart frame and the titles for reaction times only.
TEST(ResultsScreen, FrameAndTitlesAlone) {
  ResultsStation t;
  t.station.records.record_file_name.assign("GRID0001.OP4");
  t.record() = make_record(-1, 0, 3009, 20002, 12302002, {{0.3f, 40}, {0.3f, 41}});
  vfs::show_results(t.station);
  ASSERT_EQ(t.frontend.key_waits.size(), 1u);
  const Picture& p = t.frontend.key_waits[0].picture;
  EXPECT_TRUE(testing_support::matches_golden("results_frame_and_titles", p));
}

TEST(ResultsScreen, FrameOfThe480LineLayout) {
  ResultsStation t;
  t.station.config.test_settings.graphics_mode_index = 13;  // mode 18
  t.station.config.screen_height = 480;
  t.record() = make_record(-6, -2, 3009, 0, 0, {{0.3f, 1}, {0.3f, 2}});
  vfs::show_results(t.station);
  ASSERT_EQ(t.frontend.key_waits.size(), 1u);
  const Picture& p = t.frontend.key_waits[0].picture;
  ASSERT_EQ(p.height, 480);
  EXPECT_EQ(p.at(442, 71), 14);
  EXPECT_EQ(p.at(618, 203), 14);
  EXPECT_NE(p.at(500, 52), 14);
}

// ---------------------------------------------------------------- browsing

// A group of sample records in a directory of its own, listed in the DiagnosisTexts.
struct Group {
  testing_support::TempDir dir;
  std::unique_ptr<ResultsStation> t;

  static std::string name_of(int i) {
    char name[13];
    std::snprintf(name, sizeof name, "RESULT%02d.OP4", i);
    return name;
  }
  // Lines 0 .. lines-1, each naming its own record file (missing ones not written).
  // Lines listed in `empty` name a record without measurements.
  explicit Group(int lines, std::vector<int> missing = {}, std::vector<int> empty = {}) {
    for (int i = 0; i < lines; ++i) {
      if (std::find(missing.begin(), missing.end(), i) != missing.end()) continue;
      vfs::RecordSlot r = reaction_record(0.25f + 0.01f * static_cast<float>(i));
      if (std::find(empty.begin(), empty.end(), i) != empty.end()) r.set_value_count(0);
      dir.write(name_of(i), record_file_bytes(r));
    }
    testing_support::copy_fonts(dir.path());
    t = std::make_unique<ResultsStation>(dir.path());
    auto& texts = t->station.records.diagnosis_texts().bytes;
    texts.fill(0);
    for (int i = 0; i < lines && i < 37; ++i) {
      const std::string line = name_of(i) + " description " + std::to_string(i);
      std::memcpy(texts.data() + 56 * i, line.data(), std::min(line.size(), static_cast<std::size_t>(2048 - 56 * i)));
    }
    t->station.results.marked_count = 2;
    t->station.records.file_picture.assign("");
    load(0);
  }
  void load(int line) {
    t->station.records.record_file_name.assign(name_of(line));
    t->station.records.record_path.assign(name_of(line));
    ASSERT_EQ(vfs::read_record(t->station), 0);
  }
  std::vector<std::string> names_at_waits() const {
    std::vector<std::string> names;
    for (const auto& w : t->waits) names.push_back(w.record_file_name);
    return names;
  }
};

TEST(Browsing, TimeOutsStepThroughTheListAndSkipLine0AfterTheWrap) {
  Group g(3);
  for (int i = 0; i < 4; ++i) g.t->frontend.skip_wait();
  g.t->frontend.press(27);
  vfs::show_results(g.t->station);
  const std::string l0 = Group::name_of(0), l1 = Group::name_of(1), l2 = Group::name_of(2);
  EXPECT_EQ(g.names_at_waits(), (std::vector<std::string>{l0, l1, l2, l2, l1}));
  const auto& w = g.t->frontend.key_waits;
  EXPECT_EQ(w[3].picture.indexes, w[2].picture.indexes);  // the wrap draws nothing
  EXPECT_NE(w[1].picture.indexes, w[0].picture.indexes);  // each loaded record is drawn
  EXPECT_EQ(g.t->frontend.bells, 0);
}

TEST(Browsing, KeysMoveTheSelectionWithinLines0To34) {
  struct Case {
    std::vector<uint8_t> scans;  // extended keys
    int shown;                   // line shown after the last key
  };
  const Case cases[] = {
      {{81, 81, 81, 81, 80, 80, 80, 80, 80, 80}, 34},     // PgDn x 4, Down x 6
      {{81, 81, 81, 81, 80, 80, 80, 80, 80, 80, 80}, 0},  // one more Down: line 0 at once
      {{81, 81, 81, 81, 81}, 0},                          // PgDn to 35
      {{81, 72}, 6},                                      // PgDn, Up
      {{81, 73, 72}, 0},                                  // PgUp back to 0, Up below 0
      {{81, 71}, 0},                                      // Home
      {{79}, 0},                                          // End on 37 lines: line 36, beyond 34
  };
  for (const Case& c : cases) {
    Group g(37);
    for (uint8_t scan : c.scans) g.t->frontend.press_extended(scan);
    g.t->frontend.press(27);
    vfs::show_results(g.t->station);
    EXPECT_EQ(g.names_at_waits().back(), Group::name_of(c.shown)) << "keys " << c.scans.size();
  }
  Group g(5);  // End: the last line before the first empty one
  g.t->frontend.press_extended(79);
  g.t->frontend.press(27);
  vfs::show_results(g.t->station);
  EXPECT_EQ(g.names_at_waits().back(), Group::name_of(4));
}

TEST(Browsing, ScaleKeysWriteTheParamBlockAndReloadTheSelectedLine) {
  struct Case {
    uint8_t key;
    std::array<float, 4> params;
  };
  const Case cases[] = {{49, {0.2f, 0.8f, 6, 16}}, {25, {0.2f, 1.5f, 10, 40}}, {50, {0.2f, 1.0f, 8, 28}}};
  for (const Case& c : cases) {
    Group g(3);
    g.load(2);  // shown first; the selection is still line 0
    g.t->frontend.press(c.key);
    g.t->frontend.press(27);
    vfs::show_results(g.t->station);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(g.t->station.config.params[i], c.params[i]) << int(c.key);
    ASSERT_EQ(g.t->frontend.key_waits.size(), 2u);
    EXPECT_EQ(g.t->waits[1].record_file_name, Group::name_of(0));
    EXPECT_FLOAT_EQ(g.t->waits[1].scale_high, c.params[1]);  // reaction times, redrawn
  }
}

// Caption and diagram stay together: a record that does not load or holds nothing
// leaves the whole screen (the old record's description too), its name and the slot.
TEST(Browsing, UnreadableOrEmptyRecordLeavesTheScreenAndWaits) {
  for (const bool missing : {true, false}) {
    SCOPED_TRACE(missing ? "missing" : "empty");
    Group g = missing ? Group(3, {1}) : Group(3, {}, {1});
    const vfs::RecordSlot shown = g.t->station.records.current_record();
    g.t->frontend.press_extended(80);  // to line 1
    g.t->frontend.press(27);
    vfs::show_results(g.t->station);
    EXPECT_EQ(g.t->frontend.bells, missing ? 1 : 0);
    ASSERT_EQ(g.t->frontend.key_waits.size(), 2u);
    EXPECT_EQ(g.t->frontend.key_waits[1].picture.indexes, g.t->frontend.key_waits[0].picture.indexes);
    EXPECT_EQ(g.names_at_waits(), (std::vector<std::string>{Group::name_of(0), Group::name_of(0)}));
    EXPECT_EQ(g.t->station.records.record_path.view(), Group::name_of(0));
    EXPECT_EQ(g.t->station.records.current_record().bytes, shown.bytes);
  }
}

// A description that differs from the one drawn (the record on screen changed without a
// redraw) replaces it: its box goes back to the background first.
TEST(Browsing, AnotherDescriptionReplacesTheOneDrawn) {
  auto description_alone = [](int line) {
    Group g(3);
    g.t->enter_graphics();
    g.t->station.records.record_file_name.assign(Group::name_of(line));
    vfs::show_record_description(g.t->station);
    return g.t->picture();
  };
  Group g(3);
  g.t->enter_graphics();
  vfs::show_record_description(g.t->station);
  ASSERT_NE(g.t->picture().indexes, description_alone(1).indexes);
  g.t->station.records.record_file_name.assign(Group::name_of(1));
  vfs::show_record_description(g.t->station);
  EXPECT_EQ(g.t->picture().indexes, description_alone(1).indexes);
  g.t->station.records.record_file_name.assign("OTHER.OP4");  // no description: nothing left
  vfs::show_record_description(g.t->station);
  const Picture none = g.t->picture();
  EXPECT_EQ(std::count(none.indexes.begin(), none.indexes.end(), 15), 0);
}

// The stored line end of a description is not drawn (it would show as the font's default
// character); the stored bytes keep it.
TEST(Browsing, DescriptionEndsAtItsLineEnd) {
  auto drawn = [](const std::string& tail) {
    Group g(3);
    auto& texts = g.t->station.records.diagnosis_texts().bytes;
    std::memcpy(texts.data() + 26, tail.data(), tail.size());  // behind "description 0"
    g.t->frontend.press(27);
    vfs::show_results(g.t->station);
    EXPECT_EQ(vfs::record_description(g.t->station), "description 0") << tail.size();
    EXPECT_EQ(texts[26], static_cast<uint8_t>(tail[0]));
    return g.t->frontend.key_waits[0].picture;
  };
  const Picture plain = drawn(std::string(1, '\0'));
  for (const std::string tail : {"\r\n", "\n", "\r", "\rxyz"}) EXPECT_EQ(drawn(tail).indexes, plain.indexes) << tail;
}

// The description of the record on screen, centred by its length on the 320 line.
TEST(Browsing, DescriptionOfTheRecordOnScreen) {
  auto description_pixels = [](const Picture& p, uint8_t colour) {
    int n = 0;
    for (int y = 311; y < 347; ++y)
      for (int x = 2; x < 638; ++x) n += p.at(x, y) == colour;
    return n;
  };
  // The leftmost ink of the description: at 16 x column + 7 or just behind it.
  auto first_ink_x = [](const Picture& p) {
    for (int x = 2; x < 638; ++x)
      for (int y = 311; y < 347; ++y)
        if (p.at(x, y) == 15) return x;
    return -1;
  };
  {
    Group g(3);
    g.t->frontend.press(27);
    vfs::show_results(g.t->station);
    EXPECT_GT(description_pixels(g.t->frontend.key_waits[0].picture, 15), 0);
    EXPECT_EQ(vfs::record_description(g.t->station), "description 0");
    const int x = first_ink_x(g.t->frontend.key_waits[0].picture);  // 13 characters: column 13
    EXPECT_GE(x, 16 * 13 + 7);
    EXPECT_LT(x, 16 * 13 + 7 + 8);
  }
  {
    Group g(3);  // longer than 40 characters (it runs on into line 1): column 0
    std::memset(g.t->station.records.diagnosis_texts().bytes.data() + 13, 'M', 43);
    g.t->frontend.press(27);
    vfs::show_results(g.t->station);
    const int x = first_ink_x(g.t->frontend.key_waits[0].picture);
    EXPECT_GE(x, 7);
    EXPECT_LT(x, 15);
  }
  {
    Group g(3);
    g.t->station.config.diagram_palette[15] = g.t->station.config.diagram_palette[0];
    g.t->frontend.press(27);
    vfs::show_results(g.t->station);
    EXPECT_EQ(description_pixels(g.t->frontend.key_waits[0].picture, 15), 0);
    EXPECT_GT(description_pixels(g.t->frontend.key_waits[0].picture, 9), 0);
  }
  {
    Group g(3);
    g.t->station.records.record_file_name.assign("OTHER.OP4");
    g.t->frontend.press(27);
    vfs::show_results(g.t->station);
    EXPECT_EQ(description_pixels(g.t->frontend.key_waits[0].picture, 15), 0);
  }
}

// A line 36 (the 37th) is still searched; a description without terminator ends at the
// end of the slot.
TEST(Browsing, DescriptionSearchCovers37LinesWithinTheSlot) {
  Group g(37);
  auto& texts = g.t->station.records.diagnosis_texts().bytes;
  std::memset(texts.data() + 56 * 36 + 13, 'x', 2048 - (56 * 36 + 13));
  g.t->station.records.record_file_name.assign(Group::name_of(36));
  const auto description = vfs::record_description(g.t->station);
  ASSERT_TRUE(description);
  EXPECT_EQ(description->size(), 2048u - (56 * 36 + 13));
}

}  // namespace
