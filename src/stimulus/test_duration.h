// How long a full-length test of the stimulus settings in force runs: the trials it will
// really run (every point at every level `presentations` times, cut to what a record
// holds) and a range of durations, from a subject who answers every stimulus at once to
// one who answers none. Every trial counts its interval as drawn on average (the middle
// of the settings' shortest and longest) and the meridian sweeps due before it; an unanswered reaction trial
// waits its whole reaction wait, an unanswered ramp trial runs every step from the first
// to the top (a ramp limit that stops the brightness earlier only shortens it).
#pragma once

#include <cstdint>

namespace vfs {

struct Station;

struct TestDuration {
  int32_t trials = 0;
  double fastest_seconds = 0.0;  // every stimulus answered at once
  double slowest_seconds = 0.0;  // none answered
};

// Reads the configuration and the stimulus state (test mode, rings, levels, length);
// changes nothing. A test mode without a kind of trial gives no trials.
TestDuration estimate_test_duration(const Station& s);

}  // namespace vfs
