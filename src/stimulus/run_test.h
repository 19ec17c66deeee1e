// The test run: leaves the text screen for the test's graphics mode, runs one test as
// a loop of timed trials of the kind its test mode picks (each appending its entry to
// the current record when its kind stores one), and comes back to the text screen
// exactly as it was, however the test ends. An operator's test first waits on its ready
// screen (Esc or F10 there cancel it before anything is set up: the current record
// stays as it was), pauses before a trial when P asked for one, and shows the operator
// its progress before every trial (stimulus/test_breaks.h, stimulus/test_progress.h).
#pragma once

#include <cstdint>
#include <optional>

#include "stimulus/trial_observer.h"

namespace vfs {

struct Station;
struct TrialKind;

// ActionTable slot 2. Returns 0.
int16_t run_test(Station& s);

// The working values that set-up takes from TestSettings.
struct TestSetup {
  int16_t size = 0;
  int16_t colour = 0;
  float interval_min = 0.0f;
  float interval_max = 0.0f;
  int16_t sweep_rate = 0;
};

// Fills the background, writes the record header, seeds the generator and resets the
// state of one test of the given kind.
TestSetup prepare_test(Station& s, const TrialKind& kind);
// The loop of trials of that kind; `ready` (an operator's test) goes to the observer
// right after the set-up. Returns 0.
int16_t run_trials(Station& s, const TrialKind& kind, const std::optional<ReadyReport>& ready = std::nullopt);
// Waits until interval_seconds have passed on the tick counter.
void wait_interval(Station& s);
// The whole screen in the test's background colour; the central mark on it.
void blank_test_field(Station& s);
void draw_fixation_mark(Station& s);
// Four dashes run along the meridians from the screen edges to the centre.
void meridian_sweep(Station& s, int16_t sweep_rate);

// The sweep's pace: its delay was counted in keyboard polls, here turned into time at
// this many polls a second (so with the default sweep_rate a sweep from the edge lasts
// about ParamBlock entry 8 seconds), and no sweep lasts longer than the cap.
inline constexpr int64_t kSweepPollsPerSecond = 3524;
inline constexpr int64_t kMaxSweepSeconds = 60;
// Intervals beyond this (or not finite) come from a broken parameter file.
inline constexpr double kMaxIntervalSeconds = 3600.0;

}  // namespace vfs
