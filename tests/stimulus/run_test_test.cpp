// The test run: the modes around a test, the record header, the trial loop's limits and
// value cap, Esc, the intervals on the tick counter, the meridian sweep, and the text
// screen that comes back exactly.
#include "stimulus/run_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "pc/host.h"
#include "stimulus/presets.h"
#include "stimulus/trial_kinds.h"
#include "stimulus_fixture.h"

namespace {

using stimulus_testing::StimulusStation;

constexpr pc::Nanos kMs = 1'000'000;

// An entry's time is its tick count times 0.0549254 s, so 10 ticks read 0.549254 s.
float seconds_of_ticks(int64_t ticks) { return static_cast<float>(static_cast<double>(ticks) * 0.0549254); }

// Setting both numbers and applying puts a preset in force without the preset screen.
void use_preset(vfs::Station& s, int16_t preset) {
  s.stimulus.preset_number = preset;
  s.stimulus.active_preset = preset;
  vfs::apply_preset(s);
}

// The kind of trial that the test mode picks.
const vfs::TrialKind& kind_in_force(const vfs::Station& s) {
  // The fallback to the first station kind only keeps the reference valid once the expectation has
  // failed.
  const vfs::TrialKind* kind = vfs::find_trial_kind(s.stimulus.trial_kinds, s.stimulus.test_mode);
  EXPECT_NE(kind, nullptr);
  return kind ? *kind : vfs::station_trial_kinds()[0];
}

// A text screen and palette that a test must give back byte for byte.
void dress_text_screen(StimulusStation& t) {
  auto page = t.station.text_screen();
  // i x 7 + 3 gives a varied page that neither a cleared nor a redrawn screen would reproduce.
  for (std::size_t i = 0; i < page.size(); ++i) page[i] = static_cast<uint8_t>(i * 7 + 3);
  for (std::size_t i = 0; i < 16; ++i) t.station.config.text_palette[i] = pc::rgb6(static_cast<int>(i), 1, 2);
  // The PC starts with the text palette, so a palette not given back shows up.
  t.pc.remap_all_palette(t.station.config.text_palette);
}

void expect_text_screen_back(StimulusStation& t, const std::vector<uint8_t>& page) {
  auto now = t.station.text_screen();
  EXPECT_TRUE(std::equal(now.begin(), now.end(), page.begin(), page.end())) << "text screen";
  EXPECT_EQ(t.pc.palette(), t.station.config.text_palette);
  // The run must end back in text mode 3 with the cursor hidden.
  EXPECT_EQ(t.pc.video_mode(), 3);
  EXPECT_FALSE(t.pc.cursor_visible());
}

std::vector<uint8_t> copy_page(StimulusStation& t) {
  auto p = t.station.text_screen();
  return {p.begin(), p.end()};
}

// A header that a test run must not touch.
void mark_record(StimulusStation& t) {
  // 9, 77 and 4242 are values no header write puts there, so the test can tell whether the header
  // was written.
  t.record().set_value_count(9.0f);
  t.record().set_test_code(77.0f);
  t.record().set_outer_ring_code(4242);
}

TEST(RunTest, RunsWithoutATrial) {
  struct Case {
    const char* name;
    std::function<void(vfs::Station&)> setup;
    std::vector<int16_t> modes;
    bool header_written;
  };
  // modes lists the video modes set, in order: 16 for graphics, then 3 back to text. A run refused
  // before graphics sets only 3, and the text-mode case sets 3 twice.
  const Case cases[] = {
      {"no points",
       [](vfs::Station& s) {
         use_preset(s, 1);
         s.stimulus.inner_ring_code = 0;
         s.stimulus.outer_ring_code = 0;
       },
       {16, 3},
       true},
      {"no preset yet: no levels", [](vfs::Station&) {}, {16, 3}, true},
      {"test mode 3",
       [](vfs::Station& s) {
         use_preset(s, 1);
         s.stimulus.test_mode = 3;
       },
       {16, 3},
       false},
      {"no kind of trial for the mode",
       [](vfs::Station& s) {
         use_preset(s, 1);
         s.stimulus.trial_kinds = {};
       },
       {16, 3},
       false},
      {"a mode the PC does not have",
       [](vfs::Station& s) {
         use_preset(s, 1);
         s.config.test_settings.graphics_mode_index = 10;
       },
       {3},
       false},
      {"a text mode",
       [](vfs::Station& s) {
         use_preset(s, 6);
         s.config.test_settings.graphics_mode_index = 3;
       },
       {3, 3},
       false},
      {"an index off the table",
       [](vfs::Station& s) {
         use_preset(s, 1);
         s.config.test_settings.graphics_mode_index = -1;
       },
       {3},
       false},
      {"an index past the table",
       [](vfs::Station& s) {
         use_preset(s, 1);
         s.config.test_settings.graphics_mode_index = 16;
       },
       {3},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StimulusStation t;
    vfs::Station& s = t.station;
    dress_text_screen(t);
    const auto page = copy_page(t);
    mark_record(t);
    s.results.marked_count = 2;
    c.setup(s);
    EXPECT_EQ(vfs::run_test(s), 0);
    EXPECT_EQ(t.frontend.modes, c.modes);
    EXPECT_TRUE(t.frontend.wait_timeouts.empty());
    // No trial ran, so no wait was timed and the virtual clock never moved.
    EXPECT_EQ(t.now(), 0);
    // A run with no points or no levels still writes the header, with zero values and the layout's
    // outer code, and clears the marks. The other cases stop before the header.
    if (c.header_written) {
      EXPECT_EQ(t.record().value_count(), 0.0f);
      EXPECT_EQ(t.record().outer_ring_code(), s.stimulus.outer_ring_code);
      EXPECT_EQ(s.results.marked_count, 0);
    } else {
      EXPECT_EQ(t.record().value_count(), 9.0f);
      EXPECT_EQ(t.record().test_code(), 77.0f);
      EXPECT_EQ(s.results.marked_count, 2);
    }
    expect_text_screen_back(t, page);
  }
}

TEST(RunTest, PresetOneEndsAfterSevenTrialsAtSevenDifferentPoints) {
  StimulusStation t;
  vfs::Station& s = t.station;
  dress_text_screen(t);
  const auto page = copy_page(t);
  use_preset(s, 1);
  s.results.marked_count = 2;
  // The run stops after seven trials, so three presses are spare.
  for (int i = 0; i < 10; ++i) t.frontend.press(' ');  // each ramp answered at once
  vfs::run_test(s);

  EXPECT_EQ(t.frontend.modes, (std::vector<int16_t>{16, 3}));
  EXPECT_EQ(t.frontend.wait_timeouts.size(), 7u);
  // An entry takes three values, so 7 x 3 = 21.
  EXPECT_EQ(t.record().value_count(), 21.0f);
  // A preset's test code is minus its number.
  EXPECT_EQ(t.record().test_code(), -1.0f);
  EXPECT_EQ(t.record().inner_ring_code(), 12302002);
  EXPECT_EQ(t.record().outer_ring_code(), 20002);
  std::set<int> points;
  float last_time = -1.0f;
  for (std::size_t k = 0; k < 7; ++k) {
    points.insert(t.record().entry_point(k));
    EXPECT_GE(t.record().entry_point(k), 1);
    EXPECT_LE(t.record().entry_point(k), 56);
    EXPECT_EQ(t.record().entry_level(k), 0);
    EXPECT_EQ(t.record().entry_value(k), 10.0f) << "the first step, P2";
    EXPECT_GT(t.record().entry_time_s(k), last_time);
    last_time = t.record().entry_time_s(k);
  }
  // Seven different points out of 56 means no point repeated within the test.
  EXPECT_EQ(points.size(), 7u);
  EXPECT_EQ(s.results.marked_count, 0);
  expect_text_screen_back(t, page);
}

// The points of a preset-1 test, each ramp answered at once.
std::vector<int16_t> points_of_a_test(StimulusStation& t) {
  use_preset(t.station, 1);
  for (int i = 0; i < 7; ++i) t.frontend.press(' ');
  vfs::run_test(t.station);
  std::vector<int16_t> points;
  for (std::size_t k = 0; k < 7; ++k) points.push_back(t.record().entry_point(k));
  return points;
}

// Every test seeds its random order from the calendar time at its start: a test started
// at the same calendar time repeats the order whatever ran before it, another time gives
// another order.
TEST(RunTest, EachTestIsSeededFromTheCalendarTimeAtItsStart) {
  StimulusStation first;
  // Each station's virtual clock starts at a given calendar time in seconds.
  first.frontend.clock_ = pc::VirtualClock(1000);
  const auto at_1000 = points_of_a_test(first);

  StimulusStation later;
  later.frontend.clock_ = pc::VirtualClock(900);
  const auto at_900 = points_of_a_test(later);
  // The clock counts nanoseconds, so this is 100 s past 900.
  later.frontend.clock_.advance_to(100 * 1'000'000'000LL);  // the calendar at 1000 again
  EXPECT_EQ(points_of_a_test(later), at_1000);

  EXPECT_NE(at_900, at_1000);
}

TEST(RunTest, SetUpClearsEveryPresentationCount) {
  // Counts left by an earlier test, in the rows of levels this test does not use too.
  StimulusStation t;
  vfs::Station& s = t.station;
  use_preset(s, 1);
  s.stimulus.presentation_counts.fill(3);
  // Set-up alone, with no trial, must clear all the bytes, not just the rows this layout uses.
  vfs::prepare_test(s, kind_in_force(s));
  for (std::size_t i = 0; i < s.stimulus.presentation_counts.size(); ++i)
    EXPECT_EQ(s.stimulus.presentation_counts[i], 0) << "byte " << i;
}

// The guided flow's tests in its order, twice (each under the preset set before it, and
// after the counts the tests before it left), each run full-length without an answer:
// every (point, level) pair of each test's layout is shown `presentations` times, and so
// as often as every other. Counts an earlier test left in the rows that a layout's last
// points share with the next level's would make those points count as shown already.
TEST(RunTest, AfterAnyEarlierTestAFullLengthTestShowsEveryPairAlike) {
  StimulusStation t;
  vfs::Station& s = t.station;
  t.frontend.keep_wait_screens = false;
  for (int round = 0; round < 2; ++round) {
    // The order moves between presets, so each test starts on counts left by a different one.
    for (const int16_t preset : std::array<int16_t, 6>{1, 6, 7, 1, 10, 12}) {
      SCOPED_TRACE("round " + std::to_string(round) + ", preset " + std::to_string(preset));
      use_preset(s, preset);
      // Three presentations of each pair, as the entry count below checks.
      s.stimulus.length = {3, false};
      t.frontend.press(' ');  // the ready screen
      vfs::run_test(s);
      ASSERT_EQ(s.stimulus.test_end, vfs::TestEnd::complete);
      std::map<std::pair<int, int>, int> shown;
      // Three values per entry, as in the header's value count.
      const auto entries = static_cast<std::size_t>(t.record().value_count() / 3);
      for (std::size_t k = 0; k < entries; ++k) ++shown[{t.record().entry_point(k), t.record().entry_level(k)}];
      // For example, 56 points x 1 level x 3 = 168 entries.
      ASSERT_EQ(entries, 3u * static_cast<std::size_t>(s.stimulus.point_count * s.stimulus.level_count));
      EXPECT_EQ(shown.size(), static_cast<std::size_t>(s.stimulus.point_count * s.stimulus.level_count));
      for (const auto& [pair, n] : shown) EXPECT_EQ(n, 3) << "point " << pair.first << ", level " << pair.second;
    }
  }
}

TEST(RunTest, EscInTheThirdTrialEmptiesTheRecordButKeepsItsHeader) {
  StimulusStation t;
  vfs::Station& s = t.station;
  use_preset(s, 6);
  s.config.test_settings.stimulus_size_mm = 3;
  t.frontend.press('a', 100 * kMs);
  t.frontend.press('b', 200 * kMs);
  t.frontend.press(27, 300 * kMs);
  t.frontend.press('c');
  vfs::run_test(s);
  // Each of the three trials times its wait at 300. The Esc pressed in the third ends the test, so
  // the key 'c' is never read.
  EXPECT_EQ(t.frontend.wait_timeouts, (std::vector<int32_t>{300, 300, 300}));
  EXPECT_EQ(t.record().value_count(), 0.0f);
  // Preset 6 gives test code -6.
  EXPECT_EQ(t.record().test_code(), -6.0f);
  EXPECT_EQ(t.record().interval_code(), -2.0f);
  // The stimulus code is size x 1000 + colour 1: 3 x 1000 + 9 = 3009.
  EXPECT_EQ(t.record().stimulus_code(), 3009.0f);
  EXPECT_EQ(t.record().entry_value(0), 0.1f) << "20 units of 1/200 s";
  EXPECT_EQ(t.record().entry_value(1), 0.2f);
}

TEST(RunTest, HeaderCodes) {
  struct Case {
    const char* name;
    int16_t preset;  // 0: none applied
    int16_t test_mode;
    float min1, max1, min2, max2;
    int32_t size_mm, colour;
    float test_code, interval_code, stimulus_code;
  };
  // Test code is the mode, or minus the preset. Interval code is -(min x 1000 + max) of the mode's
  // own pair: mode 1 with 0.5 and 1.5 gives -501.5, and mode 2 with 0.25 and 3 gives -253.
  // Stimulus code 40 x 1000 + 120 = 40120 is past 16 bits. Sizes 0x10002 and 0x10009 count as 2
  // and 9, giving 2009.
  const Case cases[] = {
      {"start-up, mode 2", 0, 2, 0, 2, 0, 2, 0, 9, 2.0f, -2.0f, 9.0f},
      {"no preset, mode 1", 0, 1, 0.5f, 1.5f, 0, 2, 3, 120, 1.0f, -501.5f, 3120.0f},
      {"preset 3", 3, 2, 0.5f, 1.5f, 0.25f, 3, 1, 11, -3.0f, -253.0f, 1011.0f},
      {"a size that a 16-bit product would wrap", 9, 1, 0, 2, 0, 2, 40, 120, -9.0f, -2.0f, 40120.0f},
      {"sizes above 16 bits use their low 16", 0, 2, 0, 2, 0, 2, 0x10002, 0x10009, 2.0f, -2.0f, 2009.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StimulusStation t;
    vfs::Station& s = t.station;
    if (c.preset != 0) use_preset(s, c.preset);
    s.stimulus.test_mode = c.test_mode;
    s.stimulus.level_count = 0;  // the header only
    auto& ts = s.config.test_settings;
    ts.interval_min_1 = c.min1;
    ts.interval_max_1 = c.max1;
    ts.interval_min_2 = c.min2;
    ts.interval_max_2 = c.max2;
    ts.stimulus_size_mm = c.size_mm;
    ts.element_colors[0] = c.colour;
    vfs::run_test(s);
    EXPECT_EQ(t.record().value_count(), 0.0f);
    EXPECT_EQ(t.record().test_code(), c.test_code);
    EXPECT_EQ(t.record().interval_code(), c.interval_code);
    EXPECT_EQ(t.record().stimulus_code(), c.stimulus_code);
  }
}

TEST(RunTest, IntervalsBeforeTheTrials) {
  struct Case {
    const char* name;
    int16_t preset;
    float min, max, pause_offset, pause;
    std::vector<int64_t> ticks;  // the time of each trial's key, in ticks from the start
  };
  // In mode 1 a 0.5 s interval is 9.1 ticks, so the wait ends on tick 10, and with instant answers
  // each trial adds 10.
  const Case cases[] = {
      {"mode 1, fixed 0.5 s", 6, 0.5f, 0.5f, 0.2f, 0.2f, {10, 20, 30}},
      {"mode 1, 0.549254 s is a hair above 10 ticks", 6, 0.549254f, 0.0f, 0.2f, 0.2f, {11, 22, 33}},
      {"mode 1, random from the calendar seed 0", 6, 0.0f, 2.0f, 0.2f, 0.2f, {2, 19}},
      {"mode 2, pause 0.2 s", 1, 0.0f, 0.0f, 0.2f, 0.2f, {4, 8, 12}},
      {"mode 2, pause less its offset", 1, 1.0f, 1.0f, 0.1f, 0.5f, {8, 16, 24}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StimulusStation t;
    vfs::Station& s = t.station;
    use_preset(s, c.preset);
    auto& ts = s.config.test_settings;
    ts.interval_min_1 = ts.interval_min_2 = c.min;
    ts.interval_max_1 = ts.interval_max_2 = c.max;
    ts.pause_offset_2 = c.pause_offset;
    ts.pause_2 = c.pause;
    for (std::size_t i = 0; i < c.ticks.size(); ++i) t.frontend.press(' ');
    t.frontend.press(27);
    vfs::run_test(s);
    for (std::size_t k = 0; k < c.ticks.size(); ++k)
      EXPECT_EQ(t.record().entry_time_s(k), seconds_of_ticks(c.ticks[k])) << "trial " << k + 1;
  }
}

TEST(RunTest, TheSweepRunsBeforeEveryPthTrial) {
  // One sweep: 320 steps of trunc(3524 x 1.0 / 320) = 11 polls at 3524 polls a second.
  constexpr int64_t kSweepNanos = 320LL * 11 * 1'000'000'000 / 3524;
  struct Case {
    float period;
    std::vector<int> sweeps;  // sweeps before trials 1..7
  };
  // The period truncates. 2 sweeps before trials 1, 3, 5 and 7; 3.9 acts as 3, sweeping before
  // trials 1, 4 and 7; 0 never sweeps.
  const Case cases[] = {{2, {1, 1, 2, 2, 3, 3, 4}},
                        {1, {1, 2, 3, 4, 5, 6, 7}},
                        {0, {0, 0, 0, 0, 0, 0, 0}},
                        {3.9f, {1, 1, 1, 2, 2, 2, 3}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.period);
    StimulusStation t;
    vfs::Station& s = t.station;
    use_preset(s, 6);
    s.config.test_settings.interval_max_1 = 0;  // no interval
    s.config.params[6] = c.period;
    // Dash length 10 and a sweep duration of 1 s.
    s.config.params[7] = 10;
    s.config.params[8] = 1;
    for (int i = 0; i < 7; ++i) t.frontend.press(' ');
    vfs::run_test(s);
    ASSERT_EQ(t.record().value_count(), 21.0f);
    for (std::size_t k = 0; k < 7; ++k) {
      // The sweep time is truncated to whole ticks, as the answers are stamped in ticks.
      const int64_t ticks = c.sweeps[k] * kSweepNanos / pc::kNanosPerTick;
      EXPECT_EQ(t.record().entry_time_s(k), seconds_of_ticks(ticks)) << "trial " << k + 1;
    }
  }
}

TEST(RunTest, TheFixationMarkIsThereBeforeEveryTrial) {
  struct Case {
    int16_t radius;
    uint8_t show;
    int left, top, right, bottom;  // bounds of the mark; right < left: none
  };
  // Half-height trunc(33 x 0.72) = 23.
  const Case cases[] = {{0, 1, 320, 175, 321, 176}, {33, 1, 287, 152, 354, 199}, {33, 0, 1, 0, 0, 0}};
  for (const auto& c : cases) {
    StimulusStation t;
    vfs::Station& s = t.station;
    use_preset(s, 6);
    s.stimulus.fixation_radius = c.radius;
    s.config.test_settings.show_fixation_mark = c.show;
    s.config.test_settings.interval_min_1 = s.config.test_settings.interval_max_1 = 0.2f;
    t.frontend.capture_frames = true;
    t.frontend.press(' ');
    t.frontend.press(' ');
    t.frontend.press(27);
    vfs::run_test(s);
    // The frames of the three intervals: background and mark only.
    std::vector<std::vector<uint8_t>> intervals;
    for (const auto& frame : t.frontend.frames)
      if (std::count(frame.indexes.begin(), frame.indexes.end(), 9) == 0) intervals.push_back(frame.indexes);
    ASSERT_EQ(intervals.size(), 3u) << c.radius;
    for (const auto& f : intervals) {
      int left = 640, top = 350, right = -1, bottom = -1;
      for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) {
          uint8_t v = f[static_cast<std::size_t>(y * 640 + x)];
          if (v == 0) continue;
          // The intervals hold only background 0 and the mark in 15.
          ASSERT_EQ(v, 15);
          left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
      if (c.right < c.left) {
        EXPECT_EQ(right, -1);
      } else {
        EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({c.left, c.top, c.right, c.bottom}));
      }
    }
  }
}

TEST(RunTest, TheTestPaletteDuringTheTestAndAStopRequestStillRestoresTheTextScreen) {
  StimulusStation t;
  vfs::Station& s = t.station;
  dress_text_screen(t);
  const auto page = copy_page(t);
  use_preset(s, 6);
  s.config.test_palette[3] = pc::rgb6(1, 2, 3);
  t.frontend.press(' ');
  // Once its keys run out, the frontend throws StopRequest. The text screen must come back all the
  // same.
  t.frontend.stop_at_end_of_script = true;
  EXPECT_THROW(vfs::run_test(s), pc::StopRequest);
  // The palette is recorded at each of the two waits, and the first must be the test palette.
  ASSERT_EQ(t.frontend.palettes_at_waits().size(), 2u);
  EXPECT_EQ(t.frontend.palettes_at_waits()[0], s.config.test_palette);
  expect_text_screen_back(t, page);
}

TEST(WaitInterval, WaitsToTheFirstTickThatReachesTheInterval) {
  struct Case {
    float seconds;
    int64_t ticks;
  };
  const Case cases[] = {{0.5f, 10},      {0.549254f, 11}, {0.5492539f, 10}, {0.0f, 0},
                        {-3.0f, 0},      {NAN, 0},        {INFINITY, 0},    {1e30f, 65544},  // capped at an hour
                        {3600.0f, 65544}};
  // 0.5 s is 9.1 ticks, so 10; 0.549254 is just past 10, so 11; 0.5492539 is just under, so 10.
  // Zero, negative, NaN and infinite values do not wait. 1e30 and 3600 s stop at the hour, 65543.4
  // ticks rounded up to 65544.
  for (const auto& c : cases) {
    StimulusStation t;
    // Starting mid-tick shows the wait ends on a tick boundary, exactly at tick 100 + n.
    t.frontend.clock_.advance_to(pc::Clock::time_of_tick(100) + 12345);  // mid-tick
    t.station.stimulus.interval_seconds = c.seconds;
    // A waiting key neither shortens the interval nor is read.
    t.pc.keyboard().push({'x', false}, 0);
    vfs::wait_interval(t.station);
    EXPECT_EQ(t.now(), c.ticks == 0 ? pc::Clock::time_of_tick(100) + 12345 : pc::Clock::time_of_tick(100 + c.ticks))
        << c.seconds;
    EXPECT_TRUE(t.pc.key_waiting()) << "keys wait for the flush";
  }
}

struct SweepStation : StimulusStation {
  SweepStation() {
    enter_graphics();
    station.config.test_settings.element_colors[0] = 9;  // background 0
    station.config.params[7] = 10;                       // dash length
    station.config.params[8] = 1;                        // duration
    station.config.params[9] = 5;                        // start offset
  }
};

std::set<std::pair<int, int>> lit(const std::vector<uint8_t>& frame) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x)
      if (frame[static_cast<std::size_t>(y * 640 + x)] != 0) {
        EXPECT_EQ(frame[static_cast<std::size_t>(y * 640 + x)], 15);
        out.insert({x, y});
      }
  return out;
}

// The four dashes of pixels first .. first + 9 along the meridians.
std::set<std::pair<int, int>> dashes(int first) {
  std::set<std::pair<int, int>> out;
  for (int x = first; x < first + 10; ++x) {
    out.insert({x, 175});
    out.insert({640 - x, 175});
    // The vertical dashes scale x by 350 / 640, so all four meet at the centre: x = 320 gives y =
    // 175.
    out.insert({320, x * 350 / 640});
    out.insert({320, 350 - x * 350 / 640});
  }
  return out;
}

TEST(MeridianSweep, DashesRunToTheCentreInTheSweepDuration) {
  SweepStation t;
  t.frontend.capture_frames = true;
  t.frontend.max_frames = 101;
  // 3524 polls a second.
  vfs::meridian_sweep(t.station, 3524);
  // 315 steps from x = 5 of trunc(3524 / 320) = 11 polls, each shown.
  EXPECT_EQ(t.now(), 315LL * 11 * 1'000'000'000 / 3524);
  EXPECT_EQ(t.frontend.presents, 315);
  ASSERT_EQ(t.frontend.frames.size(), 101u);
  // Frame k holds the dashes that start at 5 + k.
  EXPECT_EQ(lit(t.frontend.frames[0].indexes), dashes(5));
  EXPECT_EQ(lit(t.frontend.frames[100].indexes), dashes(105));
  EXPECT_TRUE(t.marks(0).empty()) << "the dashes are gone at the end";
}

// A colour byte with a background other than 0: set-up fills the screen with it (above
// 127 the byte counts 127 less), and the sweep erases its dashes with it.
TEST(MeridianSweep, SetUpAndTheSweepUseANonZeroBackground) {
  struct Case {
    int32_t colour_byte;
    uint8_t background;
  };
  // The background is the byte / 16. 0x39 gives 3, and 169 counts as 42, which gives 2.
  for (const Case c : {Case{0x39, 3}, Case{169, 2}}) {
    SweepStation t;
    t.station.config.test_settings.element_colors[0] = c.colour_byte;
    t.pc.set_color(15);
    // Filling with 15 first makes any spot set-up missed visible.
    t.pc.draw_rectangle(true, 0, 0, 640, 350);
    vfs::prepare_test(t.station, kind_in_force(t.station));
    EXPECT_TRUE(t.marks(c.background).empty()) << c.colour_byte << ": set-up fills the screen";
    if (c.colour_byte > 127) continue;  // the sweep erases in byte / 16 without that adjustment
    vfs::meridian_sweep(t.station, 3524);
    EXPECT_TRUE(t.marks(c.background).empty()) << c.colour_byte << ": the dashes are erased in the background";
  }
}

TEST(MeridianSweep, AWaitingKeyRemovesTheDelayAndStaysInTheBuffer) {
  SweepStation t;
  const pc::Nanos key_time = 400 * kMs + 7;
  t.frontend.armed = std::make_pair(key_time, testing_support::ScriptedKey{'k', false, 0});
  vfs::meridian_sweep(t.station, 3524);
  // The sweep stops at the key's time, erases its dashes and leaves the key to be read.
  EXPECT_EQ(t.now(), key_time);
  EXPECT_TRUE(t.pc.key_waiting());
  EXPECT_TRUE(t.marks(0).empty());

  SweepStation early;
  early.pc.keyboard().push({'k', false}, 0);
  // A key already waiting means the sweep takes no time.
  vfs::meridian_sweep(early.station, 3524);
  EXPECT_EQ(early.now(), 0);
}

TEST(MeridianSweep, LongDurationsAreCappedAtAMinuteAndNoneIsNoDelay) {
  struct Case {
    float duration;
    int16_t rate;
    pc::Nanos nanos;
  };
  // 1e5 s is capped at 60 s, so 60 x 3524 / 315 truncates to 671 polls a step. A rate of 0 gives
  // no delay.
  const Case cases[] = {
      {1e5f, 3524, 315LL * (60 * 3524 / 315) * 1'000'000'000 / 3524},  // 671 polls a step
      {0.0f, 3524, 0},
      {NAN, 3524, 0},
      {-1.0f, 3524, 0},
      {1.0f, 0, 0},
  };
  for (const auto& c : cases) {
    SweepStation t;
    t.station.config.params[8] = c.duration;
    vfs::meridian_sweep(t.station, c.rate);
    EXPECT_EQ(t.now(), c.nanos) << c.duration;
    EXPECT_TRUE(t.marks(0).empty());
  }
}

}  // namespace
