// What a test run tells an observer (the trial journal): once when the test is set up,
// and after every trial, with what the trial showed, when, and what it stored. The
// observer must not change the station's state.
#pragma once

#include <cstdint>
#include <optional>

#include "pc/clock.h"
#include "stimulus/trial_outcome.h"

namespace vfs {

struct Station;

// What the record entry of a trial stored.
struct StoredEntry {
  float value = 0.0f;
  float time_s = 0.0f;
};

// One trial as it ended: its number, the wait before it, what the trial did, and the
// entry it stored, if any.
struct TrialReport {
  int trial = 0;           // from 1
  pc::Nanos interval = 0;  // the interval drawn for the wait before the stimulus
  pc::Nanos waited = 0;    // how long that wait took
  TrialOutcome outcome;
  std::optional<StoredEntry> stored;
};

class TrialObserver {
 public:
  virtual ~TrialObserver() = default;
  // After set-up: the record header, the layout and the seed of the test are in force.
  virtual void test_prepared(const Station& s) = 0;
  virtual void trial_ended(const Station& s, const TrialReport& report) = 0;
};

}  // namespace vfs
