// What one trial did, as its procedure returns it: where the stimulus was, the response
// value the record entry stores (divided as the trial's kind says), the key that ended
// the trial with its time stamp, when the stimulus and each ramp step were presented,
// and how the trial ended. The trial writes nothing of it anywhere: the run loop stores
// the entry and tells the observer.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/wait_key.h"
#include "pc/clock.h"
#include "stimulus/stimulus_state.h"

namespace vfs {

// How a trial ended.
enum class TrialEnd { timeout, key, esc };

struct TrialOutcome {
  int16_t point = 0;
  int16_t level = 0;
  std::optional<int32_t> response_value;     // nothing when Esc ended the trial
  StampedKeyCode key;                        // KEY_TIMEOUT, without a stamp, when none came
  std::optional<pc::Nanos> onset_presented;  // the frame that first held the stimulus
  std::vector<RampStepTiming> ramp_steps;    // ramp trials

  TrialEnd ended() const {
    if (key.code == KEY_TIMEOUT) return TrialEnd::timeout;
    return key.code == KEY_ESC ? TrialEnd::esc : TrialEnd::key;
  }
  bool abandoned() const { return ended() == TrialEnd::esc; }
  // The time stamp of the key that answered: none at a time-out, and Esc is no answer.
  std::optional<pc::Nanos> response_stamp() const { return ended() == TrialEnd::key ? key.stamp : std::nullopt; }
};

}  // namespace vfs
