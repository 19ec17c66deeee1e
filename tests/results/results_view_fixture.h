// A station for the results view: the start-up font selected, the results view and its
// action wired, and a front end that keeps the graphics picture at each key wait.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "results/show_results.h"
#include "stimulus/graphic_text.h"
#include "support/test_station.h"

namespace results_testing {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  pc::PaletteColors palette{};
  uint8_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

inline Picture picture_of(const pc::ScreenView& v) {
  return {v.width, v.height, std::vector<uint8_t>(v.pixels.begin(), v.pixels.end()), v.palette};
}

// What the station showed and held when a key wait began.
struct WaitState {
  Picture picture;
  std::string record_file_name;
  float scale_low = 0, scale_high = 0;
};

class WatchingFrontend : public testing_support::TestFrontend {
 public:
  void key_wait_begins(int32_t timeout_units, const pc::ScreenView& screen) override {
    WaitState w;
    if (screen.graphics) w.picture = picture_of(screen);
    if (station) {
      w.record_file_name = std::string(station->records.record_file_name.view());
      w.scale_low = station->results.scale_low;
      w.scale_high = station->results.scale_high;
    }
    waits.push_back(std::move(w));
    TestFrontend::key_wait_begins(timeout_units, screen);
  }
  vfs::Station* station = nullptr;
  std::vector<WaitState> waits;
};

struct ResultsStation {
  explicit ResultsStation(const std::filesystem::path& dir = VFS_STATION_DIR) : pc(frontend, dir), station(pc) {
    frontend.station = &station;
    EXPECT_GT(pc.register_fonts("*.FON"), 0);
    EXPECT_EQ(vfs::select_font(station, 1, 30, 20), 0);  // the start-up font
    station.config.action_table[vfs::kActionShowResults] = vfs::show_results;
    station.config.results_table[2] = vfs::results_screen;
  }
  vfs::RecordSlot& record() { return station.records.current_record(); }
  void enter_graphics() { ASSERT_TRUE(pc.set_video_mode(16)); }
  Picture screen() const { return picture_of(pc.screen()); }
  std::vector<uint8_t> page_copy() {
    auto p = station.text_screen();
    return {p.begin(), p.end()};
  }

  WatchingFrontend frontend;
  pc::Pc pc;
  vfs::Station station;
};

struct Entry {
  float value;
  int16_t point;
  int16_t level = 0;
};

// A record with its header and entries; value_count counts three cells per entry.
inline vfs::RecordSlot make_record(float test_code, float interval_code, float stimulus_code, int32_t outer,
                                   int32_t inner, const std::vector<Entry>& entries) {
  vfs::RecordSlot r;
  r.set_value_count(static_cast<float>(3 * entries.size()));
  r.set_test_code(test_code);
  r.set_interval_code(interval_code);
  r.set_stimulus_code(stimulus_code);
  r.set_outer_ring_code(outer);
  r.set_inner_ring_code(inner);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    r.set_entry_time_s(k, static_cast<float>(k + 1));
    r.set_entry_value(k, entries[k].value);
    r.set_entry_point(k, entries[k].point);
    r.set_entry_level(k, entries[k].level);
  }
  return r;
}

// The bytes of a record file holding the record.
inline std::string record_file_bytes(const vfs::RecordSlot& r) {
  const auto n = static_cast<std::size_t>(r.value_count());
  return vfs::record_file_bytes(r, n);
}

}  // namespace results_testing
