// The map of the eye fields diagram: each stimulus point with measurements becomes a
// sector between its ring's ellipse and the next non-empty ring inside, outlined and
// filled in the colour band of the point's mean; and the short quadrant marks near the
// corners of the field.
#include <array>
#include <cmath>

#include "base/conversions.h"
#include "results/diagram_layout.h"
#include "results/diagram_style.h"
#include "results/eye_fields_parts.h"
#include "station.h"

namespace vfs {

namespace {

struct Sector {
  int ring = 0;
  int inner_ring = -1;  // the nearest non-empty ring inside; -1 for a slice from the centre
  int digit = 0;        // points per quadrant on the ring
  int index = 0;        // k: the point's number within its ring, 1 .. 4 x digit
};

std::optional<Sector> find_sector(const RingDigits& digits, int32_t point) {
  int32_t before = 0;  // points of the rings inside
  int inner = -1;
  for (int ring = 0; ring < kRings; ++ring) {
    const int d = ring_digit(digits, ring);
    if (d <= 0) continue;
    if (point <= before + 4 * d) return Sector{ring, inner, d, static_cast<int>(point - before)};
    before += 4 * d;
    inner = ring;
  }
  return std::nullopt;
}

pc::Point box_corner(const EyeFieldGeometry& g, double a, double b, int sign) {
  return {wrap16(g.centre_x + sign * trunc_to_int32(a)), wrap16(g.centre_y + sign * trunc_to_int32(b))};
}

void draw_sector(Station& s, const EyeFieldGeometry& g, const Sector& sector, int16_t band) {
  const double outer_a = ring_half_width(g, sector.ring), outer_b = ring_half_height(g, sector.ring);
  const double inner_a = sector.inner_ring < 0 ? 0.0 : ring_half_width(g, sector.inner_ring);
  const double inner_b = sector.inner_ring < 0 ? 0.0 : ring_half_height(g, sector.inner_ring);
  const int quadrant = (sector.index - 1) / sector.digit;
  const double start = static_cast<double>(sector.index - 1) / sector.digit * kQuarterTurn;
  const double end = static_cast<double>(sector.index) / sector.digit * kQuarterTurn;
  const double middle = start + (end - start) / 2;

  const pc::Point p0 = ellipse_point(g, inner_a, inner_b, start, quadrant);
  const pc::Point p1 = ellipse_point(g, inner_a, inner_b, end, quadrant);
  const pc::Point q0 = ellipse_point(g, outer_a, outer_b, start, quadrant);
  const pc::Point q1 = ellipse_point(g, outer_a, outer_b, end, quadrant);
  const pc::Point m = ellipse_point(g, outer_a - 3.0, outer_b - 3.0, middle, quadrant);
  const pc::Point in_lo = box_corner(g, inner_a, inner_b, -1), in_hi = box_corner(g, inner_a, inner_b, 1);
  const pc::Point out_lo = box_corner(g, outer_a, outer_b, -1), out_hi = box_corner(g, outer_a, outer_b, 1);

  s.pc.draw_arc(in_lo.x, in_lo.y, in_hi.x, in_hi.y, p1.x, p1.y, p0.x, p0.y);
  s.pc.move_to(p0.x, p0.y);
  s.pc.line_to(q0.x, q0.y);
  s.pc.draw_arc(out_lo.x, out_lo.y, out_hi.x, out_hi.y, q1.x, q1.y, q0.x, q0.y);
  s.pc.move_to(q1.x, q1.y);
  s.pc.line_to(p1.x, p1.y);
  fill_within(s, m.x, m.y, band, {out_lo.x, out_lo.y, out_hi.x, out_hi.y});
}

}  // namespace

void draw_eye_field_sectors(Station& s, const RecordSlot& r, const RingDigits& digits, int16_t point_count) {
  const EyeFieldGeometry g = eye_field_geometry(s);
  for (int32_t p = 1; p <= point_count; ++p) {
    const std::optional<float> mean = mean_of_points(r, p, p);
    if (!mean) continue;
    const int16_t band = colour_band(*mean, s.results.scale_low, s.results.scale_high);
    s.pc.set_fill_mask(kFillMaskTable[static_cast<std::size_t>(band)]);
    s.pc.set_color(band);
    if (const std::optional<Sector> sector = find_sector(digits, p)) draw_sector(s, g, *sector, band);
  }
}

void draw_quadrant_marks(Station& s) {
  struct Mark {
    int x0, y0, x1, y1;
  };
  static constexpr std::array<Mark, 4> kMarks = {
      {{85, 97, 115, 115}, {410, 97, 380, 115}, {413, 301, 383, 283}, {85, 301, 118, 283}}};
  for (int q = 0; q < 4; ++q) {
    const Mark& m = kMarks[static_cast<std::size_t>(q)];
    s.pc.set_color(quadrant_colour(q));
    s.pc.set_line_style(kQuadrantLineStyles[static_cast<std::size_t>(q)]);
    s.pc.move_to(m.x0, m.y0);
    s.pc.line_to(m.x1, m.y1);
  }
}

}  // namespace vfs
