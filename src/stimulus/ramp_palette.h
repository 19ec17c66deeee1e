// The palette of a ramp trial. Entries 8 to 14 start at the background's colour; each
// step raises the non-zero components of each entry's test palette colour to the step's
// level above the background, entry by entry, and stops at the first entry after one
// whose components passed the limit.
#pragma once

#include <cstdint>

#include "pc/palette.h"

namespace vfs {

struct Station;

inline constexpr int kFirstRampEntry = 8;
inline constexpr int kLastRampEntry = 14;

struct RampPalette {
  pc::PaletteColors test{};      // where each entry's colour comes from
  pc::LongColor background = 0;  // where every entry starts
  int32_t red = 0;               // the components last written
  int32_t green = 0;
  int32_t blue = 0;
};

// Sets the ramp's entries to the colour of palette index background_index (of 16).
RampPalette start_ramp_palette(Station& s, int16_t background_index);

// One step to `level`. False when a component passed `limit`: the step stopped there
// and is the ramp's last.
bool raise_ramp_palette(Station& s, RampPalette& ramp, int32_t level, int32_t limit);

}  // namespace vfs
