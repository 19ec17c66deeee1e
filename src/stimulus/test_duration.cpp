#include "stimulus/test_duration.h"

#include <algorithm>
#include <cstdlib>

#include "base/conversions.h"
#include "base/wait_key.h"
#include "station.h"
#include "stimulus/ring_layout.h"
#include "stimulus/run_test.h"
#include "stimulus/trial_kinds.h"
#include "stimulus/trials.h"

namespace vfs {

namespace {

constexpr int32_t kRampTop = 64;

// A key wait of `units` lasts whole ticks (wait_key_stamped).
double key_wait_seconds(const Station& s, int32_t units) {
  return static_cast<double>(std::max(timeout_ticks(s, units), 0)) * pc::kSecondsPerTick;
}

// One ramp step: its single wait, its flicker cycles, or both (as wait_ramp_step).
double ramp_step_seconds(const Station& s) {
  const RampTiming t = ramp_timing(s);
  const double single = t.on == 0 ? key_wait_seconds(s, t.step_wait) : 0.0;
  return single + std::max(t.cycles, 0) * (key_wait_seconds(s, t.on) + key_wait_seconds(s, t.off));
}

// The wait of a trial nobody answers, by test mode.
double unanswered_trial_seconds(const Station& s, int16_t test_mode) {
  if (test_mode == kReactionTestMode) return key_wait_seconds(s, kReactionTimeout);
  if (test_mode == kRampTestMode) {
    const int32_t steps = std::max(kRampTop - low16_of_trunc(s.config.params[2]), 0);
    return steps * ramp_step_seconds(s);
  }
  return 0.0;
}

double bounded(float seconds) { return std::clamp(static_cast<double>(seconds), 0.0, kMaxIntervalSeconds); }

// The interval before a trial on average over the test: the run loop draws it evenly
// between the settings' shortest and longest (a fixed pause when they leave no range).
// Taking either end for every trial would make the range of a subject's behaviour a
// range of luck too (a shortest interval of 0 gave "0 s" for a subject answering all).
double mean_interval(const Station& s, const TrialKind& kind) {
  const IntervalPair pair = kind.interval_pair(s.config.test_settings);
  if (pair.max > pair.min) return (bounded(pair.min) + bounded(pair.max)) / 2.0;
  const float fixed = kind.pause ? kind.pause(s.config.test_settings).value_or(pair.min) : pair.min;
  return bounded(fixed);
}

// One meridian sweep, as meridian_sweep paces it.
double sweep_seconds(const Station& s) {
  const int32_t half = s.config.screen_width / 2;
  const int32_t start = low16_of_trunc(s.config.params[9]);
  if (s.config.screen_width <= 0 || half <= start) return 0.0;
  const int32_t polls = trunc_to_int32(static_cast<float>(low16(s.config.test_settings.sweep_rate)) *
                                       s.config.params[8] / static_cast<float>(half));
  const int64_t steps = half - start;
  const int64_t polls_per_step = std::clamp<int64_t>(polls, 0, kMaxSweepSeconds * kSweepPollsPerSecond / steps);
  return static_cast<double>(steps * polls_per_step) / static_cast<double>(kSweepPollsPerSecond);
}

// Sweeps come before every trial whose stored values are a multiple of 3 x ParamBlock
// entry 6: each trial stores three, so one in every |entry 6| trials, the first included.
int32_t sweep_count(const Station& s, int32_t trials) {
  const int32_t period = std::abs(static_cast<int32_t>(low16_of_trunc(s.config.params[6])));
  return period == 0 ? 0 : (trials + period - 1) / period;
}

}  // namespace

TestDuration estimate_test_duration(const Station& s) {
  const StimulusState& st = s.stimulus;
  const TrialKind* kind = find_trial_kind(st.trial_kinds, st.test_mode);
  if (kind == nullptr) return {};
  const int64_t pairs = int64_t{count_points(decode_ring_codes(st.outer_ring_code, st.inner_ring_code))} *
                        std::max<int16_t>(st.level_count, 0);
  TestDuration d;
  d.trials = static_cast<int32_t>(
      std::clamp<int64_t>(pairs * st.length.presentations, 0, static_cast<int64_t>(RecordSlot::kMaxEntries)));
  const double interval = mean_interval(s, *kind);
  const double sweeps = sweep_count(s, d.trials) * sweep_seconds(s);
  d.fastest_seconds = d.trials * interval + sweeps;
  d.slowest_seconds = d.trials * (interval + unanswered_trial_seconds(s, st.test_mode)) + sweeps;
  return d;
}

}  // namespace vfs
