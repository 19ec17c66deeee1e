// The two trial procedures: the reaction time of mode 1, the brightness ramp of mode 2
// with its limit, first step, flicker and palette steps, Esc, the clean screen that each
// completed trial leaves, and the outcome each returns with the record left alone.
#include "stimulus/trials.h"

#include <gtest/gtest.h>

#include <set>

#include "pc/palette.h"
#include "stimulus_fixture.h"

namespace {

using pc::rgb6;
using stimulus_testing::set_layout;
using stimulus_testing::StimulusStation;

constexpr pc::Nanos kMs = 1'000'000;

// A trial as the run loop starts it: graphics mode, the 56-point layout, one level, the
// first trial of the test, entry 2 of the record next.
void start_trial(StimulusStation& t, int32_t colour_byte, int32_t size_mm = 3) {
  vfs::Station& s = t.station;
  t.enter_graphics();
  s.pc.remap_all_palette(s.config.test_palette);
  set_layout(s, 12302002, 20002, 1);
  s.stimulus.trial_counter = 1;
  s.stimulus.entry_index = 2;
  s.config.test_settings.element_colors[0] = colour_byte;
  s.config.test_settings.stimulus_size_mm = size_mm;
  t.record().set_value_count(6.0f);
}

// The outcome tells where the stimulus was; the run loop writes the entry and counts
// the values.
void expect_clean_finish(StimulusStation& t, const vfs::TrialOutcome& outcome, uint8_t background) {
  EXPECT_TRUE(t.marks(background).empty()) << "the screen is the background only";
  const vfs::StimulusState& st = t.station.stimulus;
  EXPECT_GE(st.current_point, 1);
  EXPECT_EQ(outcome.point, st.current_point);
  EXPECT_EQ(outcome.level, st.current_level);
  EXPECT_EQ(t.record().entry_point(2), 0) << "the trial writes no entry";
  EXPECT_EQ(t.record().value_count(), 6.0f) << "the run loop counts the values";
}

TEST(ReactionTrial, TheReactionTimeRunsFromTheStimulusToTheKeysStamp) {
  struct Case {
    pc::Nanos delay;  // from the stimulus to the key
    int32_t units;    // 1/200 s
  };
  const Case cases[] = {{0, 0}, {237 * kMs, 47}, {2375 * kMs / 10, 48}, {1000 * kMs, 200}, {1480 * kMs, 296}};
  for (const auto& c : cases) {
    StimulusStation t;
    start_trial(t, 120);
    t.frontend.clock_.advance_to(5000 * kMs + 123);  // the stimulus needs no tick boundary
    t.frontend.press('k', c.delay);
    const vfs::TrialOutcome outcome = vfs::reaction_trial(t.station);
    EXPECT_EQ(outcome.ended(), vfs::TrialEnd::key);
    EXPECT_EQ(outcome.key.code, 'k');
    EXPECT_EQ(outcome.response_value, c.units) << c.delay;
    EXPECT_EQ(t.frontend.wait_timeouts, (std::vector<int32_t>{300}));
    expect_clean_finish(t, outcome, 7);
  }
}

// The stimulus reaches the eye when its frame is presented: the time the presentation
// takes before that is not the subject's.
TEST(ReactionTrial, TheReactionRunsFromThePresentationOfTheStimulusFrame) {
  StimulusStation t;
  start_trial(t, 120);
  t.frontend.presentation_time = 20 * kMs;
  t.frontend.clock_.advance_to(5000 * kMs);
  t.frontend.press('k', 300 * kMs);  // 300 ms after the wait began, 280 ms after the frame
  const vfs::TrialOutcome outcome = vfs::reaction_trial(t.station);
  EXPECT_EQ(outcome.response_value, 56);
  EXPECT_EQ(outcome.onset_presented, std::optional<pc::Nanos>(5020 * kMs));
  EXPECT_EQ(outcome.key.stamp, std::optional<pc::Nanos>(5300 * kMs));
  EXPECT_EQ(outcome.response_stamp(), std::optional<pc::Nanos>(5300 * kMs));
}

TEST(ReactionTrial, NoKeyWithinTheWaitReadsAsTheSlowestReaction) {
  for (bool key_too_late : {false, true}) {
    StimulusStation t;
    start_trial(t, 9, 1);
    if (key_too_late) t.frontend.press('k', 1490 * kMs);  // after the 27 ticks
    const pc::Nanos onset = t.now();
    const vfs::TrialOutcome outcome = vfs::reaction_trial(t.station);
    EXPECT_EQ(outcome.response_value, 300);
    EXPECT_EQ(outcome.ended(), vfs::TrialEnd::timeout);
    EXPECT_EQ(outcome.key.code, vfs::KEY_TIMEOUT);
    EXPECT_FALSE(outcome.response_stamp());
    EXPECT_EQ(t.now() - onset, pc::Clock::time_of_tick(27));
    expect_clean_finish(t, outcome, 0);
  }
}

// Esc ends the trial with no value; what it means for the test is the run loop's.
TEST(ReactionTrial, EscEndsTheTrialWithoutAValue) {
  StimulusStation t;
  start_trial(t, 9);
  t.frontend.press(27, 100 * kMs);
  const vfs::TrialOutcome outcome = vfs::reaction_trial(t.station);
  EXPECT_EQ(outcome.ended(), vfs::TrialEnd::esc);
  EXPECT_EQ(outcome.key.code, vfs::KEY_ESC);
  EXPECT_FALSE(outcome.response_value);
  EXPECT_FALSE(outcome.response_stamp()) << "Esc is no answer";
  EXPECT_EQ(t.record().value_count(), 6.0f);
}

TEST(ReactionTrial, TheStimulusIsOnTheScreenDuringTheWait) {
  StimulusStation t;
  start_trial(t, 120, 0);
  t.station.config.test_settings.random_positions = 0;
  t.pc.set_color(7);
  t.pc.draw_rectangle(true, 0, 0, 640, 350);
  vfs::reaction_trial(t.station);
  EXPECT_EQ(t.frontend.pixels_at_waits(320, 175), (std::vector<uint8_t>{8}));
  EXPECT_EQ(t.pixel(320, 175), 7);
}

// Presets 5 and 10 draw their one element in palette index 8 + the level drawn for it.
TEST(ReactionTrial, PresetsFiveAndTenDrawInIndexEightPlusTheLevel) {
  std::set<int> levels;
  for (int16_t preset : {int16_t{5}, int16_t{10}}) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
      StimulusStation t;
      start_trial(t, 9, 0);
      vfs::Station& s = t.station;
      s.stimulus.active_preset = preset;
      set_layout(s, 1000000, 1, 4);
      s.stimulus.random_state = seed;
      vfs::reaction_trial(s);
      const int level = s.stimulus.current_level;
      levels.insert(level);
      ASSERT_EQ(t.frontend.key_waits.size(), 1u);
      std::set<int> drawn;
      for (uint8_t index : t.frontend.key_waits[0].picture.indexes)
        if (index != 0) drawn.insert(index);
      EXPECT_EQ(drawn, std::set<int>{8 + level}) << "preset " << preset << " seed " << seed;
    }
  }
  EXPECT_GE(levels.size(), 2u);  // the seeds reach more than one level
}

// The test palette of these ramps: entries 8..14 with some components 0.
pc::PaletteColors ramp_palette() {
  pc::PaletteColors p = pc::kStandardPalette;
  p[8] = rgb6(21, 21, 21);
  p[9] = rgb6(0, 0, 63);
  p[10] = rgb6(0, 63, 0);
  p[11] = rgb6(5, 0, 0);
  return p;
}

// Entries 8..14 after a ramp step to `level` above a black background.
pc::PaletteColors raised(int level) {
  pc::PaletteColors p = ramp_palette();
  for (int i = 8; i <= 14; ++i) p[static_cast<std::size_t>(i)] = rgb6(level, level, level);
  p[9] = rgb6(0, 0, level);
  p[10] = rgb6(0, level, 0);
  p[11] = rgb6(level, 0, 0);
  return p;
}

// The flicker of a ramp step: seconds on, the on-off period, and the step's length.
void set_flicker(vfs::Station& s, float on, float period, float step) {
  s.config.params[13] = on;
  s.config.params[14] = period;
  s.config.params[15] = step;
}

TEST(RampTrial, TheStoredValueIsTheFirstStepPlusTheStepsBeforeTheKeyOrLimit) {
  struct Case {
    const char* name;
    float first_step, limit;
    int32_t colour_byte;
    int key_at_wait;  // -1: no key
    int32_t value;
    std::size_t waits;
  };
  const Case cases[] = {
      {"limit 30 stops at 31", 10, 30, 9, -1, 31, 22},
      {"limit 63 runs every step", 10, 63, 9, -1, 64, 54},
      {"key in the first wait", 10, 30, 9, 0, 10, 1},
      {"key in the first wait, step 20", 20, 30, 9, 0, 20, 1},
      {"key after five steps", 10, 30, 9, 5, 15, 6},
      {"first step fraction truncated", 12.9f, 63, 10, 2, 14, 3},
      {"grey background passes the limit at once", 10, 30, 120, -1, 10, 1},
      {"first step at the top", 64, 30, 9, -1, 64, 0},
      {"first step above the top runs no step", 70, 30, 9, -1, 70, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StimulusStation t;
    vfs::Station& s = t.station;
    s.config.test_palette = ramp_palette();
    start_trial(t, c.colour_byte);
    s.config.params[2] = c.first_step;
    s.config.params[3] = c.limit;
    for (int i = 0; i < c.key_at_wait; ++i) t.frontend.skip_wait();
    if (c.key_at_wait >= 0) t.frontend.press(' ');
    const vfs::TrialOutcome outcome = vfs::ramp_trial(s);
    EXPECT_EQ(outcome.response_value, c.value);
    EXPECT_EQ(outcome.ended(), c.key_at_wait >= 0 ? vfs::TrialEnd::key : vfs::TrialEnd::timeout);
    EXPECT_EQ(t.frontend.wait_timeouts.size(), c.waits);
    for (int32_t units : t.frontend.wait_timeouts) EXPECT_EQ(units, 40);
    expect_clean_finish(t, outcome, static_cast<uint8_t>(c.colour_byte / 16));
  }
}

TEST(RampTrial, EachStepRaisesTheNonZeroComponentsOfEntriesEightToFourteen) {
  StimulusStation t;
  vfs::Station& s = t.station;
  s.config.test_palette = ramp_palette();
  start_trial(t, 9);
  s.config.params[2] = 10;
  s.config.params[3] = 30;
  vfs::ramp_trial(s);
  const auto seen = t.frontend.palettes_at_waits();
  ASSERT_EQ(seen.size(), 22u);
  EXPECT_EQ(seen[0], raised(0)) << "the stimulus starts at the background";
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], raised(static_cast<int>(9 + i))) << "wait " << i;
  // The last step stopped after entry 8, one unit above the others.
  pc::PaletteColors last = raised(30);
  last[8] = rgb6(31, 31, 31);
  EXPECT_EQ(t.pc.palette(), last);
}

// Each step is stamped with its deadline (the end of the step's wait) and the
// presentation of the frame that first showed it; the last step is never shown.
TEST(RampTrial, EachStepRecordsItsDeadlineAndThePresentationThatShowedIt) {
  StimulusStation t;
  vfs::Station& s = t.station;
  s.config.test_palette = ramp_palette();
  start_trial(t, 9);
  s.config.params[2] = 10;
  s.config.params[3] = 30;
  t.frontend.presentation_time = 3 * kMs;
  const vfs::TrialOutcome outcome = vfs::ramp_trial(s);
  const auto& steps = outcome.ramp_steps;
  ASSERT_EQ(steps.size(), 22u);
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    ASSERT_TRUE(steps[i].presented) << i;
    EXPECT_EQ(*steps[i].presented - steps[i].due, 3 * kMs) << i;
    EXPECT_EQ(steps[i + 1].due - steps[i].due, pc::Clock::time_of_tick(3)) << i;
  }
  EXPECT_FALSE(steps.back().presented);
}

TEST(RampTrial, StepsStartFromAColouredBackground) {
  StimulusStation t;
  vfs::Station& s = t.station;
  s.config.test_palette = ramp_palette();
  s.config.test_palette[1] = rgb6(0, 0, 5);
  start_trial(t, 0x19);  // stimulus 9 on background 1
  s.config.params[2] = 10;
  s.config.params[3] = 63;
  t.frontend.skip_wait();
  t.frontend.skip_wait();
  t.frontend.press(' ');
  const vfs::TrialOutcome outcome = vfs::ramp_trial(s);
  ASSERT_EQ(t.frontend.palettes_at_waits().size(), 3u);
  EXPECT_EQ(t.frontend.palettes_at_waits()[0][8], rgb6(0, 0, 5));
  EXPECT_EQ(t.frontend.palettes_at_waits()[2][8], rgb6(11, 11, 16));
  EXPECT_EQ(t.frontend.palettes_at_waits()[2][9], rgb6(0, 0, 16));
  EXPECT_EQ(t.frontend.palettes_at_waits()[2][10], rgb6(0, 11, 5));
  EXPECT_EQ(outcome.response_value, 12);
}

TEST(RampTrial, FlickerTimingFromTheOnTimePeriodAndStep) {
  struct Case {
    const char* name;
    float on, period, step;
    std::vector<int32_t> waits;     // of the one step
    std::vector<uint8_t> stimulus;  // its pixel as each wait begins
  };
  const Case cases[] = {
      {"defaults: no flicker", 0.2f, 0.2f, 0.2f, {40}, {9}},
      {"two cycles of 0.1 s on, 0.1 s off", 0.1f, 0.2f, 0.4f, {20, 20, 20, 20}, {9, 0, 9, 0}},
      {"step shorter than the period: no flicker", 0.1f, 0.4f, 0.2f, {40}, {9}},
      {"cycles shorter than a tick: no flicker", 0.02f, 0.04f, 0.2f, {40}, {9}},
      {"no on-time: the step's wait, then dark cycles", 0.0f, 0.2f, 0.4f, {80, 0, 40, 0, 40}, {9, 9, 0, 9, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StimulusStation t;
    vfs::Station& s = t.station;
    start_trial(t, 9, 0);
    s.config.test_settings.random_positions = 0;
    s.config.params[2] = 63;  // a single step
    s.config.params[3] = 63;
    set_flicker(s, c.on, c.period, c.step);
    const vfs::TrialOutcome outcome = vfs::ramp_trial(s);
    EXPECT_EQ(t.frontend.wait_timeouts, c.waits);
    EXPECT_EQ(t.frontend.pixels_at_waits(320, 175), c.stimulus);
    EXPECT_EQ(outcome.response_value, 64);
  }
}

TEST(RampTrial, AKeyDuringTheFlickerEndsTheStep) {
  StimulusStation t;
  vfs::Station& s = t.station;
  start_trial(t, 9);
  s.config.params[2] = 10;
  set_flicker(s, 0.1f, 0.2f, 0.4f);
  for (int i = 0; i < 6; ++i) t.frontend.skip_wait();
  t.frontend.press(' ');  // the 3rd on-wait of the 2nd step
  const vfs::TrialOutcome outcome = vfs::ramp_trial(s);
  EXPECT_EQ(t.frontend.wait_timeouts.size(), 7u);
  EXPECT_EQ(outcome.response_value, 11);
  expect_clean_finish(t, outcome, 0);
}

// Without on-time a key in the step's own wait ends the trial there: no cycle follows
// that could flush it.
TEST(RampTrial, WithoutOnTimeAKeyInTheStepWaitIsTheResponse) {
  StimulusStation t;
  vfs::Station& s = t.station;
  start_trial(t, 9);
  s.config.params[2] = 10;
  set_flicker(s, 0.0f, 0.2f, 0.4f);
  for (int i = 0; i < 5; ++i) t.frontend.skip_wait();  // the first step: 80, 0, 40, 0, 40
  t.frontend.press(' ');                               // the second step's wait
  const vfs::TrialOutcome outcome = vfs::ramp_trial(s);
  EXPECT_EQ(t.frontend.wait_timeouts, (std::vector<int32_t>{80, 0, 40, 0, 40, 80}));
  EXPECT_EQ(outcome.response_value, 11);
  expect_clean_finish(t, outcome, 0);
}

TEST(RampTrial, EscInAnyWaitEndsTheTrialWithoutAValue) {
  for (int wait : {0, 3}) {
    StimulusStation t;
    vfs::Station& s = t.station;
    start_trial(t, 9);
    set_flicker(s, 0.1f, 0.2f, 0.4f);
    for (int i = 0; i < wait; ++i) t.frontend.skip_wait();
    t.frontend.press(27);
    const vfs::TrialOutcome outcome = vfs::ramp_trial(s);
    EXPECT_EQ(outcome.ended(), vfs::TrialEnd::esc) << wait;
    EXPECT_FALSE(outcome.response_value);
    EXPECT_EQ(t.record().value_count(), 6.0f);
    EXPECT_EQ(t.frontend.wait_timeouts.size(), static_cast<std::size_t>(wait + 1));
  }
}

}  // namespace
