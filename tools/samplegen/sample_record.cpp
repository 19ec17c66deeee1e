/*
 * Replays one full test of a preset into a record slot. The preset's set-up gives the ring codes,
 * whose layout fixes the points. Each trial draws its interval and then its point and level from
 * StationRandom in that order, so the sequence follows from the seed. The response comes from
 * damage and the ramp or reaction model driven by SubjectNoise. Times build up unrounded and are
 * stored cut to whole ticks.
 */
#include "sample_record.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "point_layout.h"

namespace samplegen {

namespace {

// Wide codes give 1+2+3+2+2 inner and 2+2 outer points per quadrant, 14 × 4 = 56 points; narrow
// codes give one point per quadrant on rings 1 and 15, 8 points.
constexpr int32_t kWideInner = 12302002, kWideOuter = 20002;
constexpr int32_t kNarrowInner = 1000000, kNarrowOuter = 1;

constexpr std::array<PresetSetup, 5> kSetups = {{
    {1, 2, 9, kWideInner, kWideOuter, 1},
    {2, 2, 10, kWideInner, kWideOuter, 1},
    {6, 1, 9, kWideInner, kWideOuter, 1},
    {7, 1, 10, kWideInner, kWideOuter, 1},
    {10, 1, 0, kNarrowInner, kNarrowOuter, 4},
}};

// Seconds per counter tick.
constexpr double kTick = 0.0549254;
// ParamBlock entry 16 of the shipped "paramg.ini": the size of the single-element presets.
constexpr int kStimulusSizeMm = 3;
constexpr float kIntervalMin = 0.0f, kIntervalMax = 2.0f;
constexpr int kRampStepTicks = 3;  // a ramp step waits 0.2 s: trunc(40 x 0.091) ticks

// The station's balanced placement: every (level, point) pair once per block of
// N x M trials; a drawn pair that is used up moves on through the levels, then points.
struct Placement {
  int point_count, level_count;
  std::vector<std::vector<int>> counts;

  Placement(int n, int m)
      : point_count(n),
        level_count(m),
        counts(static_cast<std::size_t>(m), std::vector<int>(static_cast<std::size_t>(n) + 1)) {}

  // At each block start the drawn pair is taken as is. Elsewhere, a pair already used trial /
  // block + 1 times steps to the next level. After a full cycle of levels it also steps to the
  // next point, wrapping n to 1. A block has exactly N × M trials and each pair is capped once per
  // block, so a free pair always exists. With 8 points and 4 levels, trial 33 lies in block 1 and
  // allows two uses.
  std::pair<int, int> place(int trial, StationRandom& random) {
    int point = 1 + random.draw() % point_count;
    int level = random.draw() % level_count;
    const int first_level = level;
    const int block = point_count * level_count;
    if (trial % block != 0) {
      while (counts[static_cast<std::size_t>(level)][static_cast<std::size_t>(point)] >= trial / block + 1) {
        level = (level + 1) % level_count;
        if (level == first_level) {
          point = (point + 1) % (point_count + 1);
          if (point == 0) point = 1;
        }
      }
    }
    ++counts[static_cast<std::size_t>(level)][static_cast<std::size_t>(point)];
    return {point, level};
  }
};

}  // namespace

const PresetSetup* preset_setup(int preset) {
  for (const auto& s : kSetups)
    if (s.preset == preset) return &s;
  return nullptr;
}

vfs::RecordSlot simulate_record(const SampleSpec& spec) {
  const PresetSetup* setup = preset_setup(spec.preset);
  if (!setup) throw std::invalid_argument("no set-up for preset " + std::to_string(spec.preset));
  const std::vector<PointPlace> points = layout_points(setup->inner_ring_code, setup->outer_ring_code);
  const int n = static_cast<int>(points.size());
  const int m = setup->level_count;
  const int trials = 3 * n * m;
  // Preset 10 gives 8 × 4 × 3 = 96 trials; the wide presets give 56 × 1 × 3 = 168.
  if (static_cast<std::size_t>(trials) > vfs::RecordSlot::kMaxEntries) throw std::length_error("record too long");

  vfs::RecordSlot slot;
  slot.set_value_count(static_cast<float>(3 * trials));
  slot.set_test_code(static_cast<float>(-setup->preset));
  // Encodes the limits as -(min × 1000) - max: -2 for 0 and 2 s.
  slot.set_interval_code(-(kIntervalMin * 1000.0f) - kIntervalMax);
  slot.set_stimulus_code(static_cast<float>(kStimulusSizeMm * 1000 + setup->colour));
  slot.set_outer_ring_code(setup->outer_ring_code);
  slot.set_inner_ring_code(setup->inner_ring_code);

  StationRandom random(spec.seed);
  // Mixing in the preset gives different noise to two presets run with one seed.
  SubjectNoise noise(spec.seed * 7919u + static_cast<unsigned>(spec.preset));
  Placement placement(n, m);
  double elapsed = 0.0;
  for (int trial = 0; trial < trials; ++trial) {
    // The interval before the trial comes from the generator before the placement.
    elapsed += kIntervalMin + (kIntervalMax - kIntervalMin) * static_cast<float>(1 + random.draw() % 999) / 1000.0;
    auto [point, level] = placement.place(trial, random);
    const PointPlace& place = points[static_cast<std::size_t>(point - 1)];
    const double hurt = damage(spec.finding, spec.eye, place);
    float value;
    if (setup->test_mode == 2) {
      int units = ramp_value(hurt, place, noise);
      value = static_cast<float>(units);
      elapsed += (units - kRampFirst + 1) * kRampStepTicks * kTick;
    } else {
      double seconds = reaction_value(hurt, place, level, m, noise);
      // Reaction times are stored to 1/200 s.
      value = static_cast<float>(std::lround(seconds * 200.0)) / 200.0f;
      elapsed += seconds;
    }
    // The run loop measures on the tick counter.
    const auto ticks = static_cast<int32_t>(elapsed / kTick);
    const auto k = static_cast<std::size_t>(trial);
    slot.set_entry_time_s(k, static_cast<float>(ticks * kTick));
    slot.set_entry_value(k, value);
    slot.set_entry_point(k, static_cast<int16_t>(point));
    slot.set_entry_level(k, static_cast<int16_t>(level));
  }
  return slot;
}

std::string record_file_bytes(const vfs::RecordSlot& slot) {
  const auto cells = static_cast<std::size_t>(slot.value_count());
  return vfs::record_file_bytes(slot, cells);
}

}  // namespace samplegen
