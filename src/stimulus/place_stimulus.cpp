#include "stimulus/place_stimulus.h"

#include <algorithm>
#include <cmath>

#include "base/conversions.h"
#include "station.h"
#include "stimulus/random.h"

namespace vfs {

namespace {

// The visible picture in millimetres.
constexpr double kPictureWidthMm = 240.0;
constexpr double kPictureHeightMm = 185.0;

constexpr int kCountRow = 55;  // bytes per level in the presentation counts
constexpr int16_t kPairPreset = 15;
constexpr int16_t kPairBlockFromPoint = 5;

void set_box(Station& s) {
  const int16_t size = low16(s.config.test_settings.stimulus_size_mm);
  s.stimulus.stimulus_box_width = low16_of_trunc(static_cast<double>(size) * s.config.screen_width / kPictureWidthMm);
  s.stimulus.stimulus_box_height =
      low16_of_trunc(static_cast<double>(size) * s.config.screen_height / kPictureHeightMm);
}

int8_t count_or_zero(StimulusState& st, int level, int point) {
  const int8_t* c = presentation_count(st, level, point);
  return c ? *c : 0;
}

// Draws a point and a level; a pair already shown in this block moves on through the
// levels of its point and then to the next point. After a full round of the pairs
// without a free one (possible only with counts left over by earlier tests) the drawn
// pair is taken, so the search always ends.
void pick_point_and_level(StimulusState& st) {
  const int32_t n = st.point_count;
  const int32_t m = st.level_count;
  const int32_t r = draw_random(st.random_state);
  st.current_point = static_cast<int16_t>(1 + r % n);
  const int32_t r2 = draw_random(st.random_state);
  st.current_level = static_cast<int16_t>(r2 % m);
  const int16_t drawn_level = st.current_level;

  const int32_t k = st.trial_counter - 1;
  const int32_t pairs = n * m;
  if (k % pairs != 0) {
    const int32_t shown_limit = k / pairs + 1;
    for (int32_t tried = 0; tried < pairs; ++tried) {
      if (count_or_zero(st, st.current_level, st.current_point) < shown_limit) break;
      st.current_level = static_cast<int16_t>((st.current_level + 1) % m);
      if (st.current_level == drawn_level) {
        st.current_point = static_cast<int16_t>((st.current_point + 1) % (n + 1));
        if (st.current_point == 0) st.current_point = 1;
      }
    }
  }
  if (int8_t* c = presentation_count(st, st.current_level, st.current_point)) *c = static_cast<int8_t>(*c + 1);
}

void apply_level_to_preset(Station& s) {
  const int16_t preset = s.stimulus.active_preset;
  TestSettings& ts = s.config.test_settings;
  if (preset == 5 || preset == 10) ts.element_colors[0] = s.stimulus.current_level + 8;
  if (preset > 10) ts.pattern_radius_mm = 2 * s.stimulus.current_level + 2;
}

}  // namespace

std::optional<PointOffset> ring_point_offset(const RingDigits& digits, int16_t point, int16_t width, int16_t height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const auto place = locate_point(digits, point);
  if (!place) return std::nullopt;
  const double rx = (place->ring + 1) * 0.98 / 16 * width / 2;
  const double ry = (place->ring + 1) * 0.98 / 16 * height / 2;
  const double theta = (place->index - 0.5) / place->digit * 1.5708;
  const double slope = std::tan(theta);
  // Where the ray of this slope meets the ellipse.
  const int32_t px = trunc_to_int32(std::sqrt(1 / (1 / (rx * rx) + slope * slope / (ry * ry))));
  // px is truncated, so this stays within the ellipse; the clamp only guards rounding.
  const double rest = std::max(0.0, 1 - static_cast<double>(px) * px / (rx * rx));
  const int32_t py = trunc_to_int32(ry * std::sqrt(rest));
  const int q = place->quadrant;
  const int32_t sx = (q == 1 || q == 2) ? 1 : -1;
  const int32_t sy = (q == 2 || q == 3) ? 1 : -1;
  return PointOffset{sx * px, sy * py};
}

int8_t* presentation_count(StimulusState& st, int level, int point) {
  const int index = level * kCountRow + point;
  if (level < 0 || point < 0 || index >= static_cast<int>(st.presentation_counts.size())) return nullptr;
  return &st.presentation_counts[static_cast<std::size_t>(index)];
}

int16_t place_stimulus(Station& s, int16_t& x, int16_t& y) {
  StimulusState& st = s.stimulus;
  const int16_t width = s.config.screen_width;
  const int16_t height = s.config.screen_height;
  set_box(s);
  x = wrap16(width / 2 - st.stimulus_box_width / 2);
  y = wrap16(height / 2 - st.stimulus_box_height / 2);

  // Without a layout to draw from (no points or no levels) the stimulus stays at the
  // centre, as with fixed positions.
  if (s.config.test_settings.random_positions != 0 && st.point_count > 0 && st.level_count > 0) {
    pick_point_and_level(st);
    apply_level_to_preset(s);
    if (auto offset = ring_point_offset(st.ring_digits, st.current_point, width, height)) {
      x = wrap16(width / 2 + offset->dx - st.stimulus_box_width / 2);
      y = wrap16(height / 2 + offset->dy - st.stimulus_box_height / 2);
    }
  }

  if (st.active_preset == kPairPreset && st.current_point >= kPairBlockFromPoint) {
    st.stimulus_box_width = 1;
    st.stimulus_box_height = 2;
  }
  return 0;
}

}  // namespace vfs
