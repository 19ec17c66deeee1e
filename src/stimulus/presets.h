// The 15 test presets.
#pragma once

#include <cstdint>

namespace vfs {

struct Station;

int16_t select_preset(Station& s);
int16_t apply_preset(Station& s);

}  // namespace vfs
