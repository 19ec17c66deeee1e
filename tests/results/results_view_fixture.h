// A station for the results view: the start-up font selected and the dispatch tables
// wired, noting at each key wait the record shown and the scale in force (the screen
// itself is in the front end's key_waits).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/record_builder.h"
#include "support/test_station.h"

namespace results_testing {

using testing_support::Picture;
using Entry = testing_support::RecordEntry;

// What the station held when a key wait began.
struct WaitState {
  std::string record_file_name;
  float scale_low = 0, scale_high = 0;
};

struct ResultsStation : testing_support::TestStation {
  explicit ResultsStation(const std::filesystem::path& dir = VFS_STATION_DIR)
      : TestStation(dir, {.fonts = true, .tables = true}) {
    frontend.on_key_wait = [this](int32_t, const pc::ScreenView&) {
      waits.push_back({std::string(station.records.record_file_name.view()), station.results.scale_low,
                       station.results.scale_high});
    };
  }
  Picture screen() const { return picture(); }
  std::vector<WaitState> waits;
};

// A record with its header and entries (entry k stamped k + 1 seconds).
inline vfs::RecordSlot make_record(float test_code, float interval_code, float stimulus_code, int32_t outer,
                                   int32_t inner, const std::vector<Entry>& entries) {
  return testing_support::RecordBuilder{test_code, interval_code, stimulus_code, outer, inner, entries}.slot();
}

}  // namespace results_testing
