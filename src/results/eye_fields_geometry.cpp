/*
 * Places the ring ellipses of the eye fields map, scaled from a 640x350 design, and averages entry
 * values over a range of stimulus points. On a 640x350 screen the centre is (250, 200) and the
 * full half-axes are 175 and 110; ring r spans (r + 1)/16 of them, so ring 15 is the full ellipse.
 */
#include <cmath>

#include "base/conversions.h"
#include "results/diagram_style.h"
#include "results/eye_fields_parts.h"
#include "station.h"

namespace vfs {

EyeFieldGeometry eye_field_geometry(const Station& s) {
  const int32_t w = s.config.screen_width, h = s.config.screen_height;
  return {w * 250 / 640, h * 200 / 350, w * 175 / 640, h * 110 / 350};
}

double ring_half_width(const EyeFieldGeometry& g, int ring) { return (ring + 1) / 16.0 * g.half_width; }
double ring_half_height(const EyeFieldGeometry& g, int ring) { return (ring + 1) / 16.0 * g.half_height; }

pc::Point ellipse_point(const EyeFieldGeometry& g, double a, double b, double t, int quadrant) {
  double x = 0.0, y = 0.0;
  if (a > 0.0 && b > 0.0 && g.half_width != 0) {
    const double tangent = std::tan(t);
    const double hh = g.half_height, hw = g.half_width;
    // The point is where a ray with slope tan(t)·hh/hw crosses the ellipse. At t = 0 this gives x
    // = a and y = 0.
    x = std::sqrt(1.0 / (1.0 / (a * a) + tangent * tangent * hh * hh / (hw * hw) / (b * b)));
    // Rounding can take 1 - x^2/a^2 just below zero at the ends of the range: that is 0.
    const double rest = 1.0 - x * x / (a * a);
    y = rest > 0.0 ? b * std::sqrt(rest) : 0.0;
  }
  // Quadrants 1 and 2 lie right of the centre, and quadrants 2 and 3 lie below it.
  const int sx = (quadrant == 1 || quadrant == 2) ? 1 : -1;
  const int sy = (quadrant == 2 || quadrant == 3) ? 1 : -1;
  return {wrap16(g.centre_x + sx * trunc_to_int32(x)), wrap16(g.centre_y + sy * trunc_to_int32(y))};
}

std::optional<float> mean_of_points(const RecordSlot& r, int32_t first, int32_t last) {
  float sum = 0.0f;
  int32_t count = 0;
  // Only the entries the record holds are scanned, and a point counts when it lies within
  // first..last inclusive.
  const int used = evaluated_entries(r);
  for (int k = 0; k < used; ++k) {
    const int16_t p = r.entry_point(static_cast<std::size_t>(k));
    if (p < first || p > last) continue;
    sum += r.entry_value(static_cast<std::size_t>(k));
    ++count;
  }
  if (count == 0) return std::nullopt;
  return sum / static_cast<float>(count);
}

}  // namespace vfs
