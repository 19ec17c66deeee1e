/*
 * Stores remapped colours with each component cut to its low 6 bits; remap ignores indexes outside
 * 0..15.
 */
#include "pc/palette.h"

namespace pc {

static LongColor six_bits(LongColor c) { return c & 0x003F3F3F; }

void Palette::remap(int index, LongColor color) {
  if (index < 0 || index > 15) return;
  colors_[static_cast<std::size_t>(index)] = six_bits(color);
}

void Palette::remap_all(const PaletteColors& colors) {
  for (std::size_t i = 0; i < colors.size(); ++i) colors_[i] = six_bits(colors[i]);
}

}  // namespace pc
