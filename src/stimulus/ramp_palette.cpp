/*
 * Builds and steps the palette of a ramp trial. start_ramp_palette copies the configured test
 * palette, picks the background colour from it and paints entries 8..14 with that colour.
 * raise_ramp_palette then rewrites those entries one by one for each level. The RampPalette that
 * start_ramp_palette returns is the state raise_ramp_palette reads and updates, so a ramp must be
 * started before it is raised.
 */
#include "stimulus/ramp_palette.h"

#include "station.h"

namespace vfs {

namespace {

pc::LongColor ramp_colour(int32_t r, int32_t g, int32_t b) {
  return static_cast<pc::LongColor>(static_cast<uint32_t>(b) * 65536u + static_cast<uint32_t>(g) * 256u +
                                    static_cast<uint32_t>(r));
}

// 1 for a component from 1 to 63, 0 for a component 0.
int32_t component_unit(pc::LongColor v, int shift) { return (((v >> shift) & 0xFF) + 63) / 64; }

}  // namespace

RampPalette start_ramp_palette(Station& s, int16_t background_index) {
  RampPalette ramp;
  ramp.test = s.config.test_palette;
  ramp.background = ramp.test[static_cast<std::size_t>(background_index & 15)];
  pc::PaletteColors working = ramp.test;
  for (int i = kFirstRampEntry; i <= kLastRampEntry; ++i) working[static_cast<std::size_t>(i)] = ramp.background;
  s.pc.remap_all_palette(working);
  return ramp;
}

bool raise_ramp_palette(Station& s, RampPalette& ramp, int32_t level, int32_t limit) {
  const int32_t b_red = ramp.background & 0xFF;
  const int32_t b_green = (ramp.background >> 8) & 0xFF;
  const int32_t b_blue = (ramp.background >> 16) & 0xFF;
  for (int i = kFirstRampEntry; i <= kLastRampEntry; ++i) {
    // The check reads the components written for the previous entry, so the entry that passed the
    // limit is still written, and the step stops at the next one.
    if (ramp.red > limit || ramp.green > limit || ramp.blue > limit) return false;
    const pc::LongColor target = ramp.test[static_cast<std::size_t>(i)];
    // With a target red of 40 (unit (40+63)/64 = 1), level 5 and a background red of 10, red
    // becomes 15; a target red of 0 leaves it at 10.
    ramp.red = component_unit(target, 0) * level + b_red;
    ramp.green = component_unit(target, 8) * level + b_green;
    ramp.blue = component_unit(target, 16) * level + b_blue;
    s.pc.remap_palette(i, ramp_colour(ramp.red, ramp.green, ramp.blue));
  }
  return true;
}

}  // namespace vfs
