#include <algorithm>
#include <cstdlib>
#include <optional>

#include "base/conversions.h"
#include "results/diagram_style.h"
#include "results/diagrams.h"
#include "station.h"
#include "stimulus/ring_layout.h"

namespace vfs {

namespace {

constexpr int kLevels = 4;
constexpr int16_t kFirstLevelColour = 8;
constexpr int16_t kNameColour = 12;
constexpr int32_t kEqualLuminanceTestCode = -5;
constexpr std::size_t kEqualLuminanceColumn = 1;
constexpr int kLastTableRow = 63;

// The bar's stimulus points: one quadrant of one ring.
struct PointRange {
  int32_t first = 0;
  int32_t last = 0;
};

// Mean value of the used entries of one level on the points of the range; nothing when
// there are none. The sum is a float, as the record's values are.
std::optional<float> bar_mean(const RecordSlot& record, int16_t level, PointRange points) {
  const int used = evaluated_entries(record);
  float sum = 0.0f;
  int count = 0;
  for (int k = 0; k < used; ++k) {
    const auto e = static_cast<std::size_t>(k);
    const int16_t point = record.entry_point(e);
    if (record.entry_level(e) != level || point < points.first || point > points.last) continue;
    sum += record.entry_value(e);
    ++count;
  }
  if (count == 0) return std::nullopt;
  return sum / static_cast<float>(count);
}

// The monitor unit whose luminance in the equal-luminance column first reaches that of
// the mean in the level's own colour. Rows outside the table are taken at its ends.
float equal_luminance_unit(const Station& s, float mean, int level) {
  const int row = std::clamp(trunc_to_int32(static_cast<double>(mean) + 0.5), 0, kLastTableRow);
  const auto column = static_cast<std::size_t>(*colour_column(kFirstLevelColour + level));
  const float luminance = s.config.luminance[static_cast<std::size_t>(row)][column];
  for (int j = 1; j <= 62; ++j) {
    if (s.config.luminance[static_cast<std::size_t>(j)][kEqualLuminanceColumn] >= luminance) {
      return static_cast<float>(j);
    }
  }
  return 63.0f;
}

// The outer box of quadrant q's chart: mirrored so that its origin lies near the
// screen centre and its axes run out into the quadrant.
struct OuterBox {
  int16_t x0, y0, x1, y1;
};

OuterBox chart_box(int16_t w, int16_t h, int q) {
  const int lower = q / 2;
  const int right = std::abs(q % 2 - q / 2);
  return {wrap16(w / 2 + ((1 - 2 * right) * w) / 20), wrap16(lower * h), wrap16(right * w),
          wrap16(h / 2 + ((1 - 2 * lower) * h) / 20)};
}

// The top of a bar for a mean already within the scale; a scale without span puts
// every bar on the axis.
int16_t bar_top(const InnerBox& box, float mean, float low, float high) {
  if (high == low) return box.bottom;
  const double height =
      static_cast<double>(mean - low) * static_cast<double>(box.bottom - box.top) / static_cast<double>(high - low);
  return low16_of_trunc(static_cast<double>(box.bottom) - height);
}

void draw_bar(int16_t x, int16_t y0, int16_t y, int level, Station& s) {
  s.pc.set_color(static_cast<int16_t>(kFirstLevelColour + level));
  s.pc.set_fill_mask(kFillMaskTable[static_cast<std::size_t>(level + 1)]);
  s.pc.draw_rectangle(false, x, y0, x + 3, y);
  s.pc.draw_rectangle(true, x, y0, x + 3, y);
}

void draw_chart(Station& s, const RingDigits& digits, int q) {
  const int16_t w = s.config.screen_width;
  const int16_t h = s.config.screen_height;
  const RecordSlot& record = s.records.current_record();
  const bool equal_luminance = low16_of_trunc(record.test_code()) == kEqualLuminanceTestCode;
  const float low = s.results.scale_low;
  const float high = s.results.scale_high;
  const bool lower_chart = q >= 2;
  const int side = (q == 1 || q == 2) ? 1 : -1;

  s.pc.set_clip_region(0, 0, w, h);
  const OuterBox outer = chart_box(w, h, q);
  const InnerBox box = chart_frame(s, outer.x0, outer.y0, outer.x1, outer.y1);
  s.pc.set_clip_region(box.left, box.top, box.right, box.bottom);
  s.pc.set_text_color(kNameColour);
  s.pc.set_text_position(1, 6);
  s.pc.output_text(s.records.record_file_name.view());

  const int16_t axis = wrap16(box.right - box.left);
  const int16_t y0 = wrap16(lower_chart ? box.bottom + 1 : box.bottom - 1);
  for (int level = 0; level < kLevels; ++level) {
    int32_t inner_points = 0;
    for (int ring = 0; ring < kRings; ++ring) {
      const int16_t d = ring_digit(digits, ring);
      if (d == 0) continue;
      const PointRange points{inner_points + q * d + 1, inner_points + (q + 1) * d};
      inner_points += 4 * d;
      auto mean = bar_mean(record, static_cast<int16_t>(level), points);
      if (!mean) continue;
      if (equal_luminance) *mean = equal_luminance_unit(s, *mean, level);
      if (*mean > high) *mean = high;
      if (*mean < low) *mean = low;
      const int16_t x = wrap16(box.left + wrap16((ring + 1) * axis) / 16 - axis / 10 + side * 5 * level - 2);
      draw_bar(x, y0, bar_top(box, *mean, low, high), level, s);
    }
  }
}

}  // namespace

int16_t quadrant_bar_charts(Station& s) {
  s.pc.remap_all_palette(s.config.test_palette);
  const RecordSlot& record = s.records.current_record();
  const RingDigits digits = decode_ring_codes(record.outer_ring_code(), record.inner_ring_code());
  s.stimulus.ring_digits = digits;
  s.stimulus.point_count = count_points(digits);
  if (s.stimulus.point_count == 0) return 0;
  if (!(record.interval_code() < 0.0f)) return 0;

  for (int q = 0; q < 4; ++q) draw_chart(s, digits, q);

  s.pc.set_fill_mask(kFillMaskTable[0]);
  s.pc.set_clip_region(0, 0, s.config.screen_width, s.config.screen_height);
  return 0;
}

}  // namespace vfs
