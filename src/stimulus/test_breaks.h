// Where an operator's test waits for the subject, outside its trials: the ready screen
// before the first trial (the fixation mark and a short instruction, so that no stimulus
// comes before the subject is ready) and a pause between trials (P asked for it; the
// field blank but for one line at its bottom). Both go on at a new press of a response
// key; Esc or F10 end the test instead. The operator's title says what the test waits
// for.
#pragma once

#include <cstdint>
#include <optional>

#include "stimulus/trial_observer.h"

namespace vfs {

struct Station;

// The ready screen's two lines, centred below the fixation mark.
inline constexpr const char* kReadyScreenLines[] = {"Look at the centre mark.", "Press the response key when ready."};

// Shows the ready screen for a test of `trials` trials (its estimate in seconds on the
// operator's title) and waits; keys typed before it are dropped. Nothing when Esc or
// F10 cancelled the test.
std::optional<ReadyReport> take_ready_step(Station& s, int32_t trials, double fastest_s, double slowest_s);

// Clears the pause request, shows the pause screen before trial `before_trial` and
// waits (the caller has taken the keys waiting as the test's). resumed false: Esc or F10
// ended the test.
PauseReport take_pause(Station& s, int before_trial, int32_t trials);

}  // namespace vfs
