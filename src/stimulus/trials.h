// The station's two trial procedures: reaction trials (test mode 1) show the stimulus
// and wait for a key; ramp trials (test mode 2) raise the stimulus from the background
// brightness step by step through the palette until the key. Each returns what the
// trial did and leaves the record to the run loop; Esc ends a trial at once (the
// stimulus stays on the screen), any other ending clears the screen to the background.
#pragma once

#include <cstdint>

#include "stimulus/trial_outcome.h"

namespace vfs {

struct Station;

// The reaction wait: 300 units of 1/200 s (27 ticks).
inline constexpr int32_t kReactionTimeout = 300;

TrialOutcome reaction_trial(Station& s);
TrialOutcome ramp_trial(Station& s);

// How a ramp step waits, from ParamBlock entries 13 to 15: a single wait of step_wait
// units, or `cycles` flicker cycles of on and off units (as well as the single wait when
// on is 0).
struct RampTiming {
  int32_t on = 0;
  int32_t off = 0;
  int32_t cycles = 0;
  int32_t step_wait = 0;
};
RampTiming ramp_timing(const Station& s);

}  // namespace vfs
