// A station for the stimulus tests: the scripted test front end that also notes, as each
// key wait begins, the palette in force and the pixel under watch (and on request every
// graphics screen it presents); the trial table wired as start-up wires it; and the
// test's graphics mode at hand.
#pragma once

#include <optional>
#include <vector>

#include "pc/pc.h"
#include "station.h"
#include "stimulus/ring_layout.h"
#include "stimulus/trials.h"
#include "support/test_station.h"

namespace stimulus_testing {

class RecordingFrontend : public testing_support::TestFrontend {
 public:
  void key_wait_begins(int32_t timeout_units, const pc::ScreenView& screen) override {
    palettes.push_back(screen.palette);
    if (watch && screen.graphics)
      pixels.push_back(screen.pixels[static_cast<std::size_t>(watch->second * screen.width + watch->first)]);
    TestFrontend::key_wait_begins(timeout_units, screen);
  }
  void present(const pc::ScreenView& screen) override {
    TestFrontend::present(screen);
    if (capture_frames && screen.graphics && frames.size() < max_frames)
      frames.emplace_back(screen.pixels.begin(), screen.pixels.end());
  }
  std::optional<std::pair<int, int>> watch;
  bool capture_frames = false;
  std::size_t max_frames = 64;
  std::vector<std::vector<uint8_t>> frames;  // graphics screens as presented
  std::vector<pc::PaletteColors> palettes;
  std::vector<uint8_t> pixels;
};

struct StimulusStation {
  StimulusStation() : pc(frontend, dir.path()), station(pc) {
    station.config.trial_table[1] = vfs::reaction_trial;
    station.config.trial_table[2] = vfs::ramp_trial;
  }
  testing_support::TempDir dir;
  RecordingFrontend frontend;
  pc::Pc pc;
  vfs::Station station;

  vfs::RecordSlot& record() { return station.records.current_record(); }
  pc::Nanos now() { return frontend.clock_.now(); }
  // The test's own mode (640 x 350) for trials run outside run_test.
  void enter_graphics() { pc.set_video_mode(16); }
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
