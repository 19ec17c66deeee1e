// The full-length test's trials and duration range, against figures worked out by hand
// from the settings each case sets.
#include "stimulus/test_duration.h"

#include <gtest/gtest.h>

#include "pc/clock.h"
#include "station.h"
#include "stimulus/trial_kinds.h"
#include "support/test_station.h"

namespace {

constexpr double kTick = pc::kSecondsPerTick;

TEST(TestDuration, AReactionTestIsCutToWhatARecordHolds) {
  testing_support::TestStation t;
  vfs::Station& s = t.station;
  s.stimulus.test_mode = vfs::kReactionTestMode;
  s.stimulus.level_count = 1;  // the default ring codes: 40 points
  s.stimulus.length = {10, false};
  s.config.test_settings.interval_min_1 = 0.5f;
  s.config.test_settings.interval_max_1 = 2.0f;
  s.config.params[6] = 0.0f;  // no sweeps
  const vfs::TestDuration d = vfs::estimate_test_duration(s);
  // 400 pairs cut to 168 trials; a reaction wait of 300 units is 27 ticks.
  EXPECT_EQ(d.trials, 168);
  // Intervals drawn between 0.5 and 2 s: 1.25 s on average.
  EXPECT_NEAR(d.fastest_seconds, 168 * 1.25, 1e-6);
  EXPECT_NEAR(d.slowest_seconds, 168 * (1.25 + 27 * kTick), 1e-6);
}

TEST(TestDuration, ARampTestCountsEveryStepAndTheSweeps) {
  testing_support::TestStation t;
  vfs::Station& s = t.station;
  s.stimulus.test_mode = vfs::kRampTestMode;
  s.stimulus.level_count = 1;
  s.stimulus.length = {2, false};
  s.config.test_settings.interval_min_2 = 0.0f;
  s.config.test_settings.interval_max_2 = 2.0f;
  s.config.test_settings.sweep_rate = 3524;
  s.config.params[2] = 10.0f;  // the first step: 54 steps to the top
  s.config.params[6] = 2.0f;   // a sweep before every second trial
  s.config.params[8] = 4.0f;   // 44 polls a step over the 320 steps of a 640-pixel screen
  s.config.params[9] = 0.0f;
  s.config.params[13] = 0.2f;  // no flicker: a step waits 40 units, 3 ticks
  s.config.params[15] = 0.2f;
  const vfs::TestDuration d = vfs::estimate_test_duration(s);
  // 40 points twice: 80 trials, 40 sweeps.
  const double sweeps = 40 * (320.0 * 44 / 3524);
  EXPECT_EQ(d.trials, 80);
  // A shortest interval of 0 still leaves 1 s on average before each trial.
  EXPECT_NEAR(d.fastest_seconds, 80 * 1.0 + sweeps, 1e-6);
  EXPECT_NEAR(d.slowest_seconds, 80 * (1.0 + 54 * 3 * kTick) + sweeps, 1e-6);
}

TEST(TestDuration, ATestModeWithoutAKindHasNoTrials) {
  testing_support::TestStation t;
  t.station.stimulus.test_mode = 9;
  EXPECT_EQ(vfs::estimate_test_duration(t.station).trials, 0);
}

}  // namespace
