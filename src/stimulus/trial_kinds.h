// The kinds of trial a stimulus test runs, one row each: the test mode that picks it, its
// procedure, where its interval pair and pause come from in TestSettings, the divisor of
// the value its record entry stores, and whether it stores one. The run loop knows no
// kind by name, so a new kind is a new row (and its procedure).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "stimulus/trial_outcome.h"

namespace vfs {

struct Station;
struct TestSettings;

// Runs one trial from the placing of its stimulus to its end.
using TrialProcedure = TrialOutcome (*)(Station&);

// The bounds of the interval before a trial: drawn at random between them when max is
// above min.
struct IntervalPair {
  float min = 0.0f;
  float max = 0.0f;
};

// Every row has a procedure and an interval pair.
struct TrialKind {
  int16_t test_mode = 0;
  TrialProcedure procedure = nullptr;
  IntervalPair (*interval_pair)(const TestSettings&) = nullptr;
  // The interval before each trial when the pair gives no range; without a pause it is
  // the pair's min.
  std::optional<float> (*pause)(const TestSettings&) = nullptr;
  float value_divisor = 1.0f;  // the entry stores response value / divisor
  bool stores_entry = true;    // false: the trial leaves the record alone
};

// The station's test modes.
inline constexpr int16_t kReactionTestMode = 1;
inline constexpr int16_t kRampTestMode = 2;

// The kind that the test mode picks among `kinds`; nothing for a mode without one.
const TrialKind* find_trial_kind(std::span<const TrialKind> kinds, int16_t test_mode);

// The station's rows, as TestSettings holds their intervals.
IntervalPair reaction_interval_pair(const TestSettings& ts);
IntervalPair ramp_interval_pair(const TestSettings& ts);
// The ramp's pause less its offset, or the whole pause when the offset is not smaller.
std::optional<float> ramp_pause(const TestSettings& ts);

}  // namespace vfs
