// The 15 test presets: selecting one on the main screen's grid and applying it to the
// test settings; preset_info reads the same table for tools that describe records.
#pragma once

#include <cstdint>
#include <optional>

namespace vfs {

struct Station;

int16_t select_preset(Station& s);
int16_t apply_preset(Station& s);

// What a preset sets that a record's test code stands for: its test mode and the levels
// its tests run, which for some presets depend on ParamBlock entry 11.
struct PresetInfo {
  int16_t test_mode = 0;
  int level_count = 1;          // while ParamBlock entry 11 is 0
  int level_count_param11 = 1;  // while it is not 0
};
// Nothing for numbers outside 1..15.
std::optional<PresetInfo> preset_info(int preset);

}  // namespace vfs
