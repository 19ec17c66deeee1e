// The 16-entry palette: long colours 0x00BBGGRR with 6-bit components. Text modes and
// the 16-colour graphics modes map their 16 colour indexes through it; a change shows
// on the next presented frame.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

using LongColor = int32_t;
using PaletteColors = std::array<LongColor, 16>;

constexpr LongColor rgb6(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// The standard 16-colour palette of the EGA/VGA modes.
inline constexpr PaletteColors kStandardPalette = {
    rgb6(0, 0, 0),    rgb6(0, 0, 42),   rgb6(0, 42, 0),   rgb6(0, 42, 42),  rgb6(42, 0, 0),   rgb6(42, 0, 42),
    rgb6(42, 21, 0),  rgb6(42, 42, 42), rgb6(21, 21, 21), rgb6(21, 21, 63), rgb6(21, 63, 21), rgb6(21, 63, 63),
    rgb6(63, 21, 21), rgb6(63, 21, 63), rgb6(63, 63, 21), rgb6(63, 63, 63)};

class Palette {
 public:
  const PaletteColors& colors() const { return colors_; }
  LongColor at(int index) const { return colors_[static_cast<std::size_t>(index & 15)]; }
  // Components above 63 keep their low 6 bits, as the DAC only has six.
  void remap(int index, LongColor color);
  void remap_all(const PaletteColors& colors);
  void reset() { colors_ = kStandardPalette; }

  // 8-bit component c (0..255) of a 6-bit one, c x 255 / 63 rounded.
  static uint8_t to8(int six_bit) { return static_cast<uint8_t>(((six_bit & 63) * 255 + 31) / 63); }
  static uint8_t red(LongColor c) { return static_cast<uint8_t>(c & 63); }
  static uint8_t green(LongColor c) { return static_cast<uint8_t>((c >> 8) & 63); }
  static uint8_t blue(LongColor c) { return static_cast<uint8_t>((c >> 16) & 63); }

 private:
  PaletteColors colors_ = kStandardPalette;
};

}  // namespace pc
