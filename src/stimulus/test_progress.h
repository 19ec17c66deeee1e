// The lines the operator sees about a running test outside the subject's field (the
// host's title, pc::Host::show_progress): the ready screen's, each trial's progress with
// the time elapsed and an estimate of the time left, and a pause's. Pure texts.
#pragma once

#include <cstdint>
#include <string>

#include "pc/clock.h"

namespace vfs {

// Where a test stands as trial `trial` (from 1) begins.
struct ProgressFigures {
  int trial = 1;
  int32_t trials = 0;      // what the test will run (stimulus/test_duration.h)
  pc::Nanos elapsed = 0;   // since the test's start, pauses included
  pc::Nanos paused = 0;    // of which in pauses
  double fastest_s = 0.0;  // the whole test's estimate, for a test with no trial done yet
  double slowest_s = 0.0;
};

// Seconds as "M:SS" ("H:MM:SS" from an hour on), rounded to the nearest second.
std::string clock_text(double seconds);

// "Trial 5 of 168 - 0:42 elapsed - about 6:10 left": the time left at the pace of the
// trials done so far (pauses left out); before the first one the estimate's range,
// "about 3:10 to 9:40 left".
std::string progress_text(const ProgressFigures& p);

// "Ready screen: 168 trials, 3:10 to 9:40 - waiting for the subject's response key"
std::string ready_text(int32_t trials, double fastest_s, double slowest_s);

// "Paused - press a response key to go on (trial 5 of 168 next)"
std::string pause_text(int next_trial, int32_t trials);

// What the pause screen says, in the subject's field's bottom row.
inline constexpr const char* kPauseScreenText = "Paused - press a response key to go on";

}  // namespace vfs
