// The presets' choices and the state of a stimulus test.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "pc/clock.h"
#include "pc/keyboard.h"

namespace vfs {

// A brightness step of a ramp trial: the deadline of the wait after which it was made,
// and when the frame that first showed it was presented (nothing for a step that no
// frame showed: the last one, cleared before any wait).
struct RampStepTiming {
  pc::Nanos due = 0;
  std::optional<pc::Nanos> presented;
};

// How long a test runs. The tour's demonstration stops once the record holds more than
// 20 values, and Esc discards it; a full-length test shows every (point, level) pair
// `presentations` times (as long as the record has room) and Esc ends it keeping the
// trials it completed. A full-length test is the operator's: it takes keys by the
// operator's rules (stimulus/response_keys.h, stimulus/test_keys.h).
inline constexpr int16_t kTourPresentations = 3;
inline constexpr int16_t kMaxPresentations = 100;  // a pair's count must fit its byte
struct TestLength {
  int16_t presentations = kTourPresentations;
  bool demonstration = true;
};

// The keys of one trial of an operator's test: whether its stimulus has reached the
// screen and when, whether the operator asked to end the test, and whether to pause
// before the next trial.
struct ResponseWindow {
  std::optional<pc::Nanos> onset;
  bool end_asked = false;
  bool pause_asked = false;
};

// Why the last test run ended (stopped: the program was asked to stop during it;
// cancelled: Esc or F10 on an operator's ready screen, before anything was set up).
enum class TestEnd { not_run, demonstration, complete, record_full, abandoned, stopped, cancelled };

class TrialObserver;
class TestKeeping;
struct TrialKind;
// The station's kinds of trial (trial_kinds.cpp).
std::span<const TrialKind> station_trial_kinds();

// The defaults, which start-up sets again: rings of 56 points, the second test mode.
inline constexpr int16_t kDefaultPresetNumber = 1;
inline constexpr int16_t kDefaultTestMode = 2;
inline constexpr int32_t kDefaultOuterRingCode = 20002;
inline constexpr int32_t kDefaultInnerRingCode = 2002002;
inline constexpr int16_t kDefaultPointCount = 56;

struct StimulusState {
  int16_t preset_number = kDefaultPresetNumber;
  int16_t active_preset = 0;
  int16_t test_mode = kDefaultTestMode;
  int32_t outer_ring_code = kDefaultOuterRingCode;
  int32_t inner_ring_code = kDefaultInnerRingCode;
  int16_t point_count = kDefaultPointCount;
  int16_t level_count = 0;
  int16_t current_level = 0;
  int16_t current_point = 0;
  int16_t fixation_radius = 0;

  // One test.
  std::array<int16_t, 16> ring_digits{};
  std::array<int8_t, 4 * 55> presentation_counts{};
  int16_t trial_counter = 0;
  uint32_t test_start_ticks = 0;
  float interval_seconds = 0.0f;
  std::size_t entry_index = 0;  // entry_ptr, as the index of the next TrialEntry
  int16_t stimulus_box_width = 0;
  int16_t stimulus_box_height = 0;
  TestLength length;
  ResponseWindow responses;  // an operator's test
  // Answers in an operator's test besides Space and the printable keys (--response-key).
  std::optional<pc::PcKey> response_key;
  TestEnd test_end = TestEnd::not_run;
  TrialObserver* observer = nullptr;  // told of each trial (the journal), when set
  TestKeeping* keeping = nullptr;     // runs the test action when set (stimulus/test_keeping.h)
  // The kinds of trial in force: the test mode picks one. A test may put a table of its
  // own here.
  std::span<const TrialKind> trial_kinds = station_trial_kinds();

  uint32_t random_state = 1;  // the pseudo-random generator
  uint16_t test_seed = 0;     // what the last test seeded it with
};

}  // namespace vfs
