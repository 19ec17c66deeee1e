#include "stimulus/run_test.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "base/conversions.h"
#include "base/graphics_mode.h"
#include "base/scope_exit.h"
#include "base/text_screen.h"
#include "station.h"
#include "stimulus/random.h"
#include "stimulus/ring_layout.h"
#include "stimulus/test_breaks.h"
#include "stimulus/test_duration.h"
#include "stimulus/test_keys.h"
#include "stimulus/test_progress.h"
#include "stimulus/trial_kinds.h"
#include "stimulus/trial_observer.h"

namespace vfs {

namespace {

constexpr float kValueLimit = 20.0f;

}  // namespace

void draw_fixation_mark(Station& s) {
  const int16_t w = s.config.screen_width;
  const int16_t h = s.config.screen_height;
  const int16_t r = s.stimulus.fixation_radius;
  const int16_t half_height = low16_of_trunc(r * 0.72);
  s.pc.set_color(15);
  s.pc.draw_ellipse(false, w / 2 - r, h / 2 - half_height, w / 2 + 1 + r, h / 2 + 1 + half_height);
}

namespace {

void flush_keyboard(Station& s) {
  s.pc.drain_pending_input();
  while (s.pc.key_waiting()) {
    auto code = s.pc.take_key();
    if (code && *code == 0) s.pc.take_key();  // the scan code of an extended key
  }
}

void add_value(RecordSlot& slot) { slot.set_value_count(slot.value_count() + 1.0f); }

// In the colour byte's background (a byte above 127 counts 127 less).
void fill_background(Station& s, const TestSetup& setup) {
  const int16_t background = setup.colour > 127 ? static_cast<int16_t>(setup.colour - 127) : setup.colour;
  s.pc.set_color(static_cast<int16_t>(background / 16));
  s.pc.draw_rectangle(true, 0, 0, s.config.screen_width, s.config.screen_height);
}

// The colour byte of the stimulus settings, as set-up takes it.
int16_t stimulus_colour(const Station& s) { return low16(s.config.test_settings.element_colors[0]); }

// An empty record of this test: its codes, and no value yet.
void write_record_header(Station& s, const TestSetup& setup) {
  const StimulusState& st = s.stimulus;
  RecordSlot& slot = s.records.current_record();
  slot.set_value_count(0.0f);
  slot.set_test_code(st.active_preset != 0 ? -static_cast<float>(st.active_preset) : static_cast<float>(st.test_mode));
  slot.set_interval_code(-(setup.interval_min * 1000.0f) - setup.interval_max);
  // In 32 bits: a size of 33 mm or more must not wrap into another colour code.
  slot.set_stimulus_code(static_cast<float>(static_cast<int32_t>(setup.size) * 1000 + setup.colour));
  slot.set_outer_ring_code(st.outer_ring_code);
  slot.set_inner_ring_code(st.inner_ring_code);
}

// The state of one test: the first entry next, its start, its seed, no pair shown yet
// and the layout of its ring codes.
void start_test_state(Station& s, const TestSetup& setup) {
  StimulusState& st = s.stimulus;
  st.entry_index = 0;
  st.interval_seconds =
      setup.interval_max > setup.interval_min ? setup.interval_max - setup.interval_min : setup.interval_min;
  st.test_start_ticks = s.pc.ticks();
  st.test_seed = calendar_seed(s.pc.calendar_seconds());
  seed_random(st.random_state, st.test_seed);

  // Every count, not only the rows of this test's levels: the last points of a row share
  // their bytes with the next row, and a count left there by an earlier test would make
  // them count as already shown.
  st.presentation_counts.fill(0);
  st.trial_counter = 0;

  st.ring_digits = decode_ring_codes(st.outer_ring_code, st.inner_ring_code);
  st.point_count = count_points(st.ring_digits);
}

// What the loop takes from the test's set-up and kind.
struct TrialPlan {
  IntervalPair intervals;
  std::optional<float> pause;
  int16_t sweep_rate = 0;
  int16_t trial_limit = 0;  // every (point, level) pair `presentations` times
};

TrialPlan plan_trials(const Station& s, const TrialKind& kind, const TestSetup& setup) {
  const StimulusState& st = s.stimulus;
  TrialPlan plan;
  plan.intervals = {setup.interval_min, setup.interval_max};
  if (kind.pause) plan.pause = kind.pause(s.config.test_settings);
  plan.sweep_rate = setup.sweep_rate;
  plan.trial_limit =
      wrap16(static_cast<int32_t>((int64_t{st.length.presentations} * st.point_count * st.level_count) & 0xFFFF));
  return plan;
}

// Why the test ends before trial k (from 0), if it does.
std::optional<TestEnd> end_before_trial(int16_t k, int16_t trial_limit, std::size_t entry_index) {
  if (k >= trial_limit) return TestEnd::complete;
  if (entry_index >= RecordSlot::kMaxEntries) return TestEnd::record_full;
  return std::nullopt;
}

// Why the test ends after a trial, if it does.
std::optional<TestEnd> end_after_trial(const TrialOutcome& outcome, const TestLength& length, float value_count) {
  if (outcome.abandoned()) return TestEnd::abandoned;
  if (length.demonstration && value_count > kValueLimit) return TestEnd::demonstration;
  return std::nullopt;
}

float random_interval(Station& s, float min, float max) {
  const int32_t r = draw_random(s.stimulus.random_state);
  return min + (max - min) * static_cast<float>(1 + r % 999) / 1000.0f;
}

// A NaN interval would never end the wait and a huge one would outlast any session.
double bounded_interval(float seconds) {
  if (!std::isfinite(seconds)) return 0.0;
  return std::min(static_cast<double>(seconds), kMaxIntervalSeconds);
}

// The first tick count t with t x 0.0549254 >= seconds.
int64_t ticks_to_reach(double seconds) {
  if (!(seconds > 0.0)) return 0;
  auto t = static_cast<int64_t>(std::ceil(seconds / pc::kSecondsPerTick));
  while (t > 0 && static_cast<double>(t - 1) * pc::kSecondsPerTick >= seconds) --t;
  while (static_cast<double>(t) * pc::kSecondsPerTick < seconds) ++t;
  return t;
}

// One step before a trial; the interval's wait notes itself in the report.
using LeadInStep = void (*)(Station&, const TrialPlan&, TrialReport&);

void show_fixation_mark(Station& s, const TrialPlan&, TrialReport&) {
  if (s.config.test_settings.show_fixation_mark != 0) draw_fixation_mark(s);
}

// Every 3 x ParamBlock entry 6 values stored (none when it is 0).
void sweep_when_due(Station& s, const TrialPlan& plan, TrialReport&) {
  const int16_t sweep_period = low16_of_trunc(s.config.params[6]);
  if (sweep_period != 0 && low16_of_trunc(s.records.current_record().value_count()) % wrap16(3 * sweep_period) == 0)
    meridian_sweep(s, plan.sweep_rate);
}

// Drawn within the interval pair when it has a range, else the pause or the pair's min.
void wait_the_interval(Station& s, const TrialPlan& plan, TrialReport& report) {
  StimulusState& st = s.stimulus;
  if (plan.intervals.max > plan.intervals.min) {
    st.interval_seconds = random_interval(s, plan.intervals.min, plan.intervals.max);
  } else {
    st.interval_seconds = plan.pause.value_or(plan.intervals.min);
  }
  report.interval = static_cast<pc::Nanos>(std::llround(bounded_interval(st.interval_seconds) * 1e9));
  const pc::Nanos wait_began = s.pc.now();
  wait_interval(s);
  report.waited = s.pc.now() - wait_began;
}

// The tour's trial never sees a key typed before it; an operator's test takes each one.
void flush_before_the_trial(Station& s, const TrialPlan&, TrialReport&) {
  if (operator_rules(s)) {
    take_waiting_keys(s);
  } else {
    flush_keyboard(s);
  }
}

// The steps before each trial, in order.
constexpr std::array<LeadInStep, 4> kLeadIn = {show_fixation_mark, sweep_when_due, wait_the_interval,
                                               flush_before_the_trial};

// The trial's entry: where its stimulus was, when it ended, and its value (three values
// more in the record).
void store_entry(Station& s, const TrialKind& kind, TrialReport& report) {
  StimulusState& st = s.stimulus;
  RecordSlot& slot = s.records.current_record();
  const std::size_t k = st.entry_index;
  if (k >= RecordSlot::kMaxEntries) return;
  const auto elapsed = static_cast<int32_t>(s.pc.ticks() - st.test_start_ticks);
  slot.set_entry_point(k, report.outcome.point);
  slot.set_entry_level(k, report.outcome.level);
  slot.set_entry_time_s(k, static_cast<float>(elapsed * pc::kSecondsPerTick));
  add_value(slot);
  slot.set_entry_value(k, static_cast<float>(*report.outcome.response_value) / kind.value_divisor);
  add_value(slot);
  st.entry_index = k + 1;
  add_value(slot);
  report.stored = StoredEntry{slot.entry_value(k), slot.entry_time_s(k)};
}

// Esc discards the tour's demonstration; a full-length test keeps the trials it
// completed. A trial that gave a value stores it when its kind keeps entries.
void settle_trial(Station& s, const TrialKind& kind, TrialReport& report) {
  if (report.outcome.abandoned() && s.stimulus.length.demonstration) s.records.current_record().set_value_count(0.0f);
  if (kind.stores_entry && report.outcome.response_value) store_entry(s, kind, report);
}

int16_t end_test(StimulusState& st, TestEnd end) {
  st.test_end = end;
  return 0;
}

// What an operator's test shows the operator as it goes: the trials it runs, its
// estimate, and the time it spent in pauses.
struct ProgressShown {
  TestDuration estimate;
  pc::Nanos started = 0;
  pc::Nanos paused = 0;
};

void show_progress(Station& s, const ProgressShown& p, int trial) {
  ProgressFigures f;
  f.trial = trial;
  f.trials = p.estimate.trials;
  f.elapsed = s.pc.now() - p.started;
  f.paused = p.paused;
  f.fastest_s = p.estimate.fastest_seconds;
  f.slowest_s = p.estimate.slowest_seconds;
  s.pc.host().show_progress(progress_text(f));
}

// The pause P asked for, before trial `trial`: false when Esc or F10 ended the test
// there (or came with the request). The subject's field comes back blank.
bool pause_if_asked(Station& s, const TestSetup& setup, ProgressShown& progress, int trial) {
  StimulusState& st = s.stimulus;
  if (!st.responses.pause_asked) return true;
  if (take_waiting_keys(s)) return false;
  const PauseReport pause = take_pause(s, trial, progress.estimate.trials);
  if (st.observer) st.observer->paused(s, pause);
  if (!pause.resumed) return false;
  progress.paused += pause.key.stamp - pause.began;
  fill_background(s, setup);
  return true;
}

// Gives the text screen back however the test ends: a stop request during the test
// unwinds through here, and shutdown finds the text screen it expects.
class TextScreenKeeper {
 public:
  explicit TextScreenKeeper(Station& s) : s_(s), saved_(save_text_screen(s)) {}
  ~TextScreenKeeper() { restore_text_screen(s_, saved_); }
  TextScreenKeeper(const TextScreenKeeper&) = delete;
  TextScreenKeeper& operator=(const TextScreenKeeper&) = delete;

 private:
  Station& s_;
  SavedTextScreen saved_;
};

}  // namespace

int16_t run_test(Station& s) {
  const TextScreenKeeper text(s);
  if (!enter_graphics_mode(s)) return 0;
  s.pc.remap_all_palette(s.config.test_palette);
  s.pc.set_clip_region(0, 0, s.config.screen_width, s.config.screen_height);
  const TrialKind* kind = find_trial_kind(s.stimulus.trial_kinds, s.stimulus.test_mode);
  if (kind == nullptr) return 0;
  // Reaction times and ramp steps keep their deadlines best at a raised priority.
  const pc::TimingCritical timing(s.pc.host());
  if (operator_rules(s)) {
    // The operator's title is the host's own again however the test ends.
    const ScopeExit title([&s] { s.pc.host().show_progress({}); });
    const TestDuration estimate = estimate_test_duration(s);
    const std::optional<ReadyReport> ready =
        take_ready_step(s, estimate.trials, estimate.fastest_seconds, estimate.slowest_seconds);
    if (!ready) {
      s.stimulus.test_end = TestEnd::cancelled;
      return 0;
    }
    run_trials(s, *kind, ready);
  } else {
    run_trials(s, *kind);
  }
  s.results.marked_count = 0;
  return 0;
}

void blank_test_field(Station& s) {
  TestSetup setup;
  setup.colour = stimulus_colour(s);
  fill_background(s, setup);
}

TestSetup prepare_test(Station& s, const TrialKind& kind) {
  const TestSettings& ts = s.config.test_settings;
  TestSetup setup;
  setup.size = low16(ts.stimulus_size_mm);
  setup.colour = stimulus_colour(s);
  const IntervalPair intervals = kind.interval_pair(ts);
  setup.interval_min = intervals.min;
  setup.interval_max = intervals.max;
  setup.sweep_rate = low16(ts.sweep_rate);

  fill_background(s, setup);
  write_record_header(s, setup);
  start_test_state(s, setup);
  return setup;
}

int16_t run_trials(Station& s, const TrialKind& kind, const std::optional<ReadyReport>& ready) {
  const TestSetup setup = prepare_test(s, kind);
  const TrialPlan plan = plan_trials(s, kind, setup);
  StimulusState& st = s.stimulus;
  st.test_end = TestEnd::complete;
  st.responses = {};
  if (st.observer) st.observer->test_prepared(s);
  if (st.observer && ready) st.observer->ready_taken(s, *ready);
  const bool for_operator = operator_rules(s);
  ProgressShown progress{for_operator ? estimate_test_duration(s) : TestDuration{}, s.pc.now(), 0};
  for (;;) {
    const int16_t k = st.trial_counter;
    st.trial_counter = wrap16(k + 1);
    if (const auto end = end_before_trial(k, plan.trial_limit, st.entry_index)) return end_test(st, *end);
    if (for_operator) {
      if (!pause_if_asked(s, setup, progress, k + 1)) return end_test(st, TestEnd::abandoned);
      show_progress(s, progress, k + 1);
    }
    TrialReport report;
    report.trial = k + 1;
    st.responses.onset.reset();
    for (const LeadInStep step : kLeadIn) {
      step(s, plan, report);
      // Esc or F10 before the stimulus: the trials completed stay.
      if (st.responses.end_asked) return end_test(st, TestEnd::abandoned);
    }
    report.outcome = kind.procedure(s);
    settle_trial(s, kind, report);
    if (st.observer) st.observer->trial_ended(s, report);
    const float values = s.records.current_record().value_count();
    if (const auto end = end_after_trial(report.outcome, st.length, values)) return end_test(st, *end);
  }
}

void wait_interval(Station& s) {
  const uint32_t start = s.pc.ticks();
  const double interval = bounded_interval(s.stimulus.interval_seconds);
  const pc::Nanos deadline = pc::Clock::time_of_tick(static_cast<int64_t>(start) + ticks_to_reach(interval));
  // An operator's test takes the keys of the interval as they come: Esc ends it at once.
  const bool take_keys = operator_rules(s);
  for (;;) {
    const auto elapsed = static_cast<int32_t>(s.pc.ticks() - start);
    if (elapsed * pc::kSecondsPerTick >= interval) return;
    s.pc.idle_until(deadline, take_keys);
    if (take_keys && take_waiting_keys(s)) return;
  }
}

namespace {

// One delay of the sweep; false when the operator ended the test in it.
bool sweep_delay(Station& s, pc::Nanos until) {
  if (!operator_rules(s)) {
    s.pc.idle_until(until, true);
    return true;
  }
  while (s.pc.now() < until) {
    s.pc.idle_until(until, true);
    if (take_waiting_keys(s)) return false;
  }
  return true;
}

}  // namespace

void meridian_sweep(Station& s, int16_t sweep_rate) {
  const int32_t w = s.config.screen_width;
  const int32_t h = s.config.screen_height;
  if (w <= 0 || h <= 0) return;
  const int32_t dash = low16_of_trunc(s.config.params[7]);
  const int32_t start = low16_of_trunc(s.config.params[9]);
  const int16_t background = static_cast<int16_t>(low16(s.config.test_settings.element_colors[0]) / 16);
  const int32_t half = w / 2;
  auto set_four = [&](int32_t x) {
    const auto y = static_cast<int32_t>(static_cast<int64_t>(x) * h / w);
    s.pc.set_pixel(x, h / 2);
    s.pc.set_pixel(w - x, h / 2);
    s.pc.set_pixel(half, y);
    s.pc.set_pixel(half, h - y);
  };

  s.pc.set_color(15);
  for (int32_t x = start; x <= start + dash - 1; ++x) set_four(x);

  const int32_t polls = trunc_to_int32(static_cast<float>(sweep_rate) * s.config.params[8] / static_cast<float>(half));
  const int64_t steps = std::max<int64_t>(half - start, 1);
  const int64_t polls_per_step = std::clamp<int64_t>(polls, 0, kMaxSweepSeconds * kSweepPollsPerSecond / steps);
  const pc::Nanos begin = s.pc.now();
  int64_t step = 0;
  for (int32_t x = start; x < half; ++x) {
    // Deadlines from the sweep's start, so that slow frames do not stretch the sweep;
    // a waiting key ends every further delay at once and stays in the buffer (in an
    // operator's test the key is taken at once and the sweep keeps its pace).
    ++step;
    if (polls_per_step > 0 && !sweep_delay(s, begin + step * polls_per_step * 1'000'000'000 / kSweepPollsPerSecond))
      return;
    s.pc.set_color(background);
    set_four(x);
    if (x + dash < half) {
      s.pc.set_color(15);
      set_four(x + dash);
    }
  }
}

}  // namespace vfs
