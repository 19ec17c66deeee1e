// A station for the stimulus tests: the test fixture in a temporary directory with the
// dispatch tables wired as start-up wires them; its front end notes each key wait's screen
// (palette and pixels) and, on request, every graphics screen it presents.
#pragma once

#include <utility>
#include <vector>

#include "pc/pc.h"
#include "station.h"
#include "stimulus/ring_layout.h"
#include "stimulus/trials.h"
#include "support/test_station.h"

namespace stimulus_testing {

// In a temporary directory, the dispatch tables wired as start-up wires them.
struct StimulusStation : testing_support::TestStation {
  StimulusStation() : TestStation({.tables = true}) {}
  uint8_t pixel(int x, int y) { return pc.video().pixel(x, y); }
  // Pixels of the screen whose index differs from `background`.
  std::vector<std::pair<int, int>> marks(uint8_t background) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < pc.video().height(); ++y)
      for (int x = 0; x < pc.video().width(); ++x)
        if (pixel(x, y) != background) out.emplace_back(x, y);
    return out;
  }
};

// The layout state that set-up leaves, without drawing anything.
inline void set_layout(vfs::Station& s, int32_t inner, int32_t outer, int16_t levels) {
  s.stimulus.inner_ring_code = inner;
  s.stimulus.outer_ring_code = outer;
  s.stimulus.level_count = levels;
  s.stimulus.ring_digits = vfs::decode_ring_codes(outer, inner);
  s.stimulus.point_count = vfs::count_points(s.stimulus.ring_digits);
  s.stimulus.presentation_counts.fill(0);
  s.stimulus.trial_counter = 0;
}

}  // namespace stimulus_testing
