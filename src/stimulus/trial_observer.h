// What a test run tells an observer (the trial journal): once when the test is set up,
// and after every trial, with what the trial showed, when, and what it stored. The
// observer must not change the station's state.
#pragma once

#include <cstdint>
#include <optional>

#include "pc/clock.h"
#include "stimulus/stimulus_state.h"

namespace vfs {

struct Station;

// One trial as it ended. The stored values are there when the trial stored an entry.
struct TrialReport {
  int trial = 0;  // from 1
  int16_t point = 0;
  int16_t level = 0;
  pc::Nanos interval = 0;  // the interval drawn for the wait before the stimulus
  pc::Nanos waited = 0;    // how long that wait took
  const TrialTiming* timing = nullptr;
  std::optional<int32_t> response_value;
  std::optional<float> stored_value;
  std::optional<float> stored_time_s;
};

class TrialObserver {
 public:
  virtual ~TrialObserver() = default;
  // After set-up: the record header, the layout and the seed of the test are in force.
  virtual void test_prepared(const Station& s) = 0;
  virtual void trial_ended(const Station& s, const TrialReport& report) = 0;
};

}  // namespace vfs
