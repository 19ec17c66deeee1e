// What a test run tells an observer (the trial journal): once when the test is set up,
// after every trial, with what the trial showed, when, and what it stored, and in an
// operator's test the ready screen the subject went on from (right after the set-up),
// every pause, and every key it took within its trials, with what the key did. The
// observer must not change the station's state.
#pragma once

#include <cstdint>
#include <optional>

#include "pc/clock.h"
#include "pc/keyboard.h"
#include "stimulus/response_keys.h"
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

// A key an operator's test took: the trial it fell in (the one whose interval or
// response window was running), the key with its stamp, and what it did.
struct KeyReport {
  int trial = 0;
  pc::StampedKey key;
  KeyDid did = KeyDid::ignored;
};

// The ready screen of an operator's test: when it was shown, the key that went on from
// it, and how many trials the test will run.
struct ReadyReport {
  pc::Nanos shown = 0;
  pc::StampedKey key;
  int32_t trials = 0;
};

// A pause of an operator's test: the trial it came before, when the pause screen was
// shown and when the key that ended it came (resumed: a response key; else Esc or F10
// ended the test).
struct PauseReport {
  int before_trial = 0;
  pc::Nanos began = 0;
  pc::StampedKey key;
  bool resumed = false;
};

class TrialObserver {
 public:
  virtual ~TrialObserver() = default;
  // After set-up: the record header, the layout and the seed of the test are in force.
  virtual void test_prepared(const Station& s) = 0;
  virtual void trial_ended(const Station& s, const TrialReport& report) = 0;
  virtual void key_taken(const Station& /*s*/, const KeyReport& /*report*/) {}
  virtual void ready_taken(const Station& /*s*/, const ReadyReport& /*report*/) {}
  virtual void paused(const Station& /*s*/, const PauseReport& /*report*/) {}
};

}  // namespace vfs
