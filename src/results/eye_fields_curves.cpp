// The quadrant curves of the eye fields diagram: per quadrant, the mean of each ring
// against the ring's radius, in the chart box.
#include "base/conversions.h"
#include "results/diagram_style.h"
#include "results/eye_fields_parts.h"
#include "station.h"

namespace vfs {

void draw_eye_field_curves(Station& s, const RecordSlot& r, const RingDigits& digits, int16_t left, int16_t top,
                           int16_t right, int16_t bottom) {
  const float low = s.results.scale_low, high = s.results.scale_high;
  for (int q = 0; q < 4; ++q) {
    s.pc.set_color(quadrant_colour(q));
    s.pc.set_line_style(kQuadrantLineStyles[static_cast<std::size_t>(q)]);
    int32_t before = 0;  // points of the rings passed
    bool started = false;
    for (int ring = 0; ring < kRings; ++ring) {
      const int32_t d = ring_digit(digits, ring);
      if (d <= 0) continue;
      const std::optional<float> mean = mean_of_points(r, before + q * d + 1, before + (q + 1) * d);
      before += 4 * d;
      if (!mean) continue;
      const int16_t x = wrap16(left + wrap16(wrap16((ring + 1) * wrap16(right - left)) / 16));
      const float y =
          static_cast<float>(bottom) - (*mean - low) * static_cast<float>(wrap16(bottom - top)) / (high - low);
      const int16_t py = low16_of_trunc(y);
      if (started) {
        s.pc.line_to(x, py);
      } else {
        s.pc.move_to(x, py);
        started = true;
      }
    }
  }
}

}  // namespace vfs
