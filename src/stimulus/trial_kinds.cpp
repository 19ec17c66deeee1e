/*
 * Holds the station's two trial kinds and the functions that read their intervals and pause from
 * TestSettings. find_trial_kind scans a table in order, so the first row with a test mode wins
 * over any later duplicate.
 */
#include "stimulus/trial_kinds.h"

#include <array>

#include "station.h"
#include "stimulus/trials.h"

namespace vfs {

namespace {

// Reaction times are kept in 1/200 s and stored in seconds; ramp values are steps.
constexpr std::array<TrialKind, 2> kStationTrialKinds = {{
    {.test_mode = kReactionTestMode,
     .procedure = reaction_trial,
     .interval_pair = reaction_interval_pair,
     .pause = nullptr,
     .value_divisor = 200.0f,
     .stores_entry = true},
    {.test_mode = kRampTestMode,
     .procedure = ramp_trial,
     .interval_pair = ramp_interval_pair,
     .pause = ramp_pause,
     .value_divisor = 1.0f,
     .stores_entry = true},
}};

}  // namespace

std::span<const TrialKind> station_trial_kinds() { return kStationTrialKinds; }

const TrialKind* find_trial_kind(std::span<const TrialKind> kinds, int16_t test_mode) {
  // Returns a pointer into the table itself, valid only as long as the span's storage lives.
  for (const TrialKind& kind : kinds)
    if (kind.test_mode == test_mode) return &kind;
  return nullptr;
}

IntervalPair reaction_interval_pair(const TestSettings& ts) { return {ts.interval_min_1, ts.interval_max_1}; }

IntervalPair ramp_interval_pair(const TestSettings& ts) { return {ts.interval_min_2, ts.interval_max_2}; }

std::optional<float> ramp_pause(const TestSettings& ts) {
  // A pause of 2.0 with an offset of 0.5 gives 1.5; an offset of 2.0 or more gives the whole 2.0.
  return ts.pause_offset_2 >= ts.pause_2 ? ts.pause_2 : ts.pause_2 - ts.pause_offset_2;
}

}  // namespace vfs
