// What the results diagrams share: the ten colour bands of a value on the current
// scale, the fill masks of the bands, the line styles and colours of the quadrants, the
// luminance column of a stimulus colour, and how many entries of a record are used.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "base/conversions.h"
#include "pc/draw.h"
#include "records/record_slot.h"

namespace vfs {

// Masks 0 and 1 are solid, the others ever sparser diagonal hatchings.
inline constexpr std::array<pc::FillMask, 11> kFillMaskTable = {{
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F},
    {0xFC, 0xF9, 0xF3, 0x00, 0xCF, 0x9F, 0x3F, 0x7E},
    {0xF8, 0xF1, 0xE3, 0xC7, 0x8F, 0x1F, 0x3E, 0x7C},
    {0xF0, 0xE1, 0xC3, 0x00, 0x00, 0x1E, 0x3C, 0x78},
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},
    {0xC0, 0x81, 0x03, 0x00, 0x0C, 0x18, 0x30, 0x60},
    {0x80, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40},
    {0x80, 0x01, 0x02, 0x00, 0x00, 0x10, 0x20, 0x40},
    {0x80, 0x01, 0x00, 0x00, 0x00, 0x00, 0x20, 0x40},
}};

// Quadrant q (0 upper left, 1 upper right, 2 lower right, 3 lower left) is drawn in
// palette colour 7 + q with this line style.
inline constexpr std::array<uint16_t, 4> kQuadrantLineStyles = {0xFFFF, 0xFFF0, 0xFF00, 0xF0F0};
inline constexpr int16_t quadrant_colour(int q) { return static_cast<int16_t>(7 + q); }

// The band (1 to 10) of a value on the scale; band b is drawn in colour b with fill
// mask b. A scale whose ends are equal (or not numbers) puts every value in band 1.
inline int16_t colour_band(float value, float scale_low, float scale_high) {
  float span = scale_high - scale_low;
  if (!(span != 0.0f) || !std::isfinite(span)) return 1;
  int32_t band = trunc_to_int32((value - scale_low) / span * 10.0f);
  if (band < 1) return 1;
  if (band > 10) return 10;
  return static_cast<int16_t>(band);
}

// The legend's label of bar i (1 to 10).
inline float legend_value(int i, float scale_low, float scale_high) {
  return scale_low + (scale_high - scale_low) / 10.0f * static_cast<float>(i);
}

// The LuminanceTable column of a stimulus colour code (8 to 11).
inline std::optional<int> colour_column(int code) {
  switch (code) {
    case 8: return 3;
    case 9: return 1;
    case 10: return 2;
    case 11: return 0;
    default: return std::nullopt;
  }
}

// Every entry the record holds: three cells each, never more than the slot holds.
inline int evaluated_entries(const RecordSlot& r) {
  const int32_t n = trunc_to_int32(r.value_count());
  if (n < 3) return 0;
  return static_cast<int>(std::min<int32_t>(n / 3, static_cast<int32_t>(RecordSlot::kMaxEntries)));
}

}  // namespace vfs
