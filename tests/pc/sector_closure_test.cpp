// Ring sectors outlined the way the station's diagrams outline them (an inner arc, a
// line, an outer arc, a line, between two concentric ellipses, with the line ends
// computed on the ellipses with truncated coordinates) and then flood-filled from a
// point inside must stay closed: the fill changes no pixel outside the outer ellipse's
// box and no other sector of the ring.
//
// Coverage. Whether an outline closes depends on the pixel shape of each ellipse and on
// where the line ends fall on it, so the sweep takes every ellipse shape in the range,
// not a sample: every pair of whole half-axes from 2 to 175 by 2 to 110 (the station's
// half-axes are fractional; each pair gets its own fraction), each with every one of the
// nine angle steps (a quarter turn divided by 1 to 9) and one inner ellipse (the centre
// itself, or the next ring inward as 1/2 .. 15/16 of the outer one), rotating over
// neighbouring pairs and steps so that every ratio meets every size and aspect.
// Then the station's own rings, for the screen sizes of all graphics modes: every pair
// of ring ellipses (and every ring from the centre) with all nine angle steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "pc/draw_fixture.h"
#include "pc/ellipse_geometry.h"

namespace {

struct Pt {
  int x, y;
};

// Half-axes of one ellipse; zero for the centre itself.
struct Axes {
  double a = 0.0, b = 0.0;
};

constexpr int kCx = 320, kCy = 175;
constexpr double kQuarter = 1.5708;

// The point on the ellipse at angle t in quadrant q, as the station computes it.
Pt on_ellipse(Axes e, double t, int q) {
  if (e.a <= 0.0 || e.b <= 0.0) return {kCx, kCy};
  const double tangent = std::tan(t);
  const double x = std::sqrt(1.0 / (1.0 / (e.a * e.a) + tangent * tangent * e.b * e.b / (e.a * e.a) / (e.b * e.b)));
  const double rest = 1.0 - x * x / (e.a * e.a);
  const double y = e.b * std::sqrt(rest > 0.0 ? rest : 0.0);
  const int sx = (q == 1 || q == 2) ? 1 : -1, sy = (q == 2 || q == 3) ? 1 : -1;
  return {kCx + sx * static_cast<int>(x), kCy + sy * static_cast<int>(y)};
}

struct Sector {
  Pt p0, p1, q0, q1;  // inner and outer ends at the start and end angles
  bool has_seed = false;
  Pt seed{};
};

// Whether the pixel lies inside the filled ellipse without being one of its outline
// pixels.
bool strictly_inside(const pc::EllipseShape& e, int x, int y) {
  if (y <= e.top() || y >= e.bottom()) return false;
  const pc::EllipseShape::Row r = e.row(y);
  return !r.outline_is_whole_span() && x > r.outline_left_end && x < r.outline_right_begin;
}

bool inside_filled(const pc::EllipseShape& e, int x, int y) {
  if (y < e.top() || y > e.bottom()) return false;
  const pc::EllipseShape::Row r = e.row(y);
  return x >= r.fill_left && x <= r.fill_right;
}

// A pixel inside the sector: inside the outer ellipse's pixels, outside the inner one's,
// between the two rays and at least a pixel and a half from both lines.
bool find_seed(Axes inner, Axes outer, double t0, double t1, int q, Sector& s) {
  const int ia = static_cast<int>(inner.a), ib = static_cast<int>(inner.b);
  const int oa = static_cast<int>(outer.a), ob = static_cast<int>(outer.b);
  const pc::EllipseShape inner_shape(kCx - ia, kCy - ib, kCx + ia, kCy + ib);
  const pc::EllipseShape outer_shape(kCx - oa, kCy - ob, kCx + oa, kCy + ob);
  const int sx = (q == 1 || q == 2) ? 1 : -1, sy = (q == 2 || q == 3) ? 1 : -1;
  auto from_segment = [](Pt c, Pt p, Pt r) {
    const double ux = r.x - p.x, uy = r.y - p.y, wx = c.x - p.x, wy = c.y - p.y;
    const double length2 = ux * ux + uy * uy;
    const double k = length2 > 0.0 ? std::clamp((wx * ux + wy * uy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(wx - k * ux, wy - k * uy);
  };
  const double thickness = std::max(outer.a - inner.a, outer.b - inner.b);
  for (double along : {0.5, 0.35, 0.65}) {
    const double t = t0 + along * (t1 - t0);
    const double cos_t = std::fabs(std::cos(t)), sin_t = std::fabs(std::sin(t));
    for (double out = 0.0; out <= thickness; out += 0.5) {
      const double f = out / thickness;
      const Pt c{kCx + static_cast<int>(std::lround(sx * (inner.a + f * (outer.a - inner.a)) * cos_t)),
                 kCy + static_cast<int>(std::lround(sy * (inner.b + f * (outer.b - inner.b)) * sin_t))};
      if (!strictly_inside(outer_shape, c.x, c.y)) continue;
      if (inner.a > 0.0 ? inside_filled(inner_shape, c.x, c.y) : (c.x == kCx && c.y == kCy)) continue;
      if (from_segment(c, s.p0, s.q0) < 1.5 || from_segment(c, s.p1, s.q1) < 1.5) continue;
      const double dx = c.x - kCx, dy = c.y - kCy;
      const double c0 = (s.q0.x - kCx) * dy - (s.q0.y - kCy) * dx;
      const double c1 = (s.q1.x - kCx) * dy - (s.q1.y - kCy) * dx;
      if ((c0 > 0) == (c1 > 0)) continue;
      s.seed = c;
      return true;
    }
  }
  return false;
}

class SectorRing {
 public:
  explicit SectorRing(draw_testing::Screen& screen) : s_(screen) {}

  int tested = 0, skipped = 0;
  std::vector<std::string> failures;

  // Outlines and fills every sector of the ring in turn on a clean screen.
  void check(Axes inner, Axes outer, int steps) {
    const int ia = static_cast<int>(inner.a), ib = static_cast<int>(inner.b);
    const int oa = static_cast<int>(outer.a), ob = static_cast<int>(outer.b);
    std::vector<Sector> sectors(static_cast<std::size_t>(4 * steps));
    for (int k = 1; k <= 4 * steps; ++k) {
      Sector& s = sectors[static_cast<std::size_t>(k - 1)];
      const int q = (k - 1) / steps;
      const double t0 = (k - 1) / static_cast<double>(steps) * kQuarter, t1 = k / static_cast<double>(steps) * kQuarter;
      s.p0 = on_ellipse(inner, t0, q), s.p1 = on_ellipse(inner, t1, q);
      s.q0 = on_ellipse(outer, t0, q), s.q1 = on_ellipse(outer, t1, q);
      s.has_seed = find_seed(inner, outer, t0, t1, q, s);
    }
    for (std::size_t k = 0; k < sectors.size() && failures.size() < 10; ++k) {
      const Sector& s = sectors[k];
      auto outline = [&](int colour) {
        s_.draw.set_color(static_cast<int16_t>(colour));
        s_.draw.arc(kCx - ia, kCy - ib, kCx + ia, kCy + ib, s.p1.x, s.p1.y, s.p0.x, s.p0.y);
        s_.draw.move_to(s.p0.x, s.p0.y);
        s_.draw.line_to(s.q0.x, s.q0.y);
        s_.draw.arc(kCx - oa, kCy - ob, kCx + oa, kCy + ob, s.q1.x, s.q1.y, s.q0.x, s.q0.y);
        s_.draw.move_to(s.q1.x, s.q1.y);
        s_.draw.line_to(s.p1.x, s.p1.y);
      };
      const int colour = 1 + static_cast<int>(k % 13);
      outline(colour);
      if (!s.has_seed || s_.at(s.seed.x, s.seed.y) != 0) {
        ++skipped;
        clear_box(oa, ob);
        continue;
      }
      ++tested;
      s_.draw.flood_fill(s.seed.x, s.seed.y, static_cast<int16_t>(colour));
      std::string fault;
      if (s_.at(s.seed.x, s.seed.y) != colour) fault = "the seed was not filled";
      // Everything outside the box is one region, so a fill that reaches any of it
      // reaches the pixel beyond the box's top left corner.
      if (s_.at(kCx - oa - 1, kCy - ob - 1) != 0) fault = "the fill left the outer ellipse's box";
      for (std::size_t other = 0; other < sectors.size(); ++other)
        if (other != k && sectors[other].has_seed && s_.at(sectors[other].seed.x, sectors[other].seed.y) != 0)
          fault = "the fill reached sector " + std::to_string(other + 1);
      if (!fault.empty()) {
        failures.push_back(describe(inner, outer, steps, static_cast<int>(k) + 1) + ": " + fault);
        clear_screen();
        continue;
      }
      clear_box(oa, ob);
    }
  }

 private:
  static std::string describe(Axes inner, Axes outer, int steps, int sector) {
    char text[160];
    std::snprintf(text, sizeof text, "inner %.4f x %.4f, outer %.4f x %.4f, %d steps a quarter, sector %d", inner.a,
                  inner.b, outer.a, outer.b, steps, sector);
    return text;
  }
  // Everything drawn lies in the outer ellipse's box.
  void clear_box(int oa, int ob) {
    for (int y = kCy - ob; y <= kCy + ob; ++y)
      std::memset(s_.video.pixels().data() + y * s_.video.width() + kCx - oa, 0, static_cast<std::size_t>(2 * oa + 1));
  }
  void clear_screen() { std::fill(s_.video.pixels().begin(), s_.video.pixels().end(), uint8_t{0}); }

  draw_testing::Screen& s_;
};

// 0 for the centre, k / (k + 1) for the next ring inward.
double inner_ratio(int index) { return index == 0 ? 0.0 : index / (index + 1.0); }

// One test per angle step, so that the sweep runs in parallel.
class EveryEllipseShape : public ::testing::TestWithParam<int> {};

TEST_P(EveryEllipseShape, EverySectorOfEveryRingStaysClosed) {
  const int steps = GetParam();
  draw_testing::Screen screen;
  SectorRing ring(screen);
  for (int a = 2; a <= 175; ++a) {
    for (int b = 2; b <= 110; ++b) {
      // Fractions of the half-axes spread over 0 .. 0.99, never past the range.
      const double fa = a == 175 ? 0.0 : ((a * 37 + b * 11) % 100) / 100.0;
      const double fb = b == 110 ? 0.0 : ((a * 13 + b * 29) % 100) / 100.0;
      const Axes outer{a + fa, b + fb};
      const double ratio = inner_ratio((a + 3 * b + 5 * steps) % 16);
      ring.check({outer.a * ratio, outer.b * ratio}, outer, steps);
      ASSERT_TRUE(ring.failures.empty()) << ring.failures.front();
    }
  }
  // Thin and small sectors may have no pixel inside them; nearly all have.
  EXPECT_GT(ring.tested, 3 * ring.skipped);
  std::printf("steps %d: sectors filled: %d, without an inside pixel: %d\n", steps, ring.tested, ring.skipped);
}

INSTANTIATE_TEST_SUITE_P(QuarterTurnDividedBy, EveryEllipseShape, ::testing::Range(1, 10));

TEST(SectorClosure, TheStationsOwnRingsOnEveryScreenSize) {
  draw_testing::Screen screen;
  SectorRing ring(screen);
  struct Size {
    int width, height;
  };
  for (Size size : {Size{640, 350}, Size{640, 480}, Size{640, 200}, Size{320, 200}}) {
    const double half_width = size.width * 175 / 640, half_height = size.height * 110 / 350;
    auto ring_axes = [&](int r) { return Axes{(r + 1) / 16.0 * half_width, (r + 1) / 16.0 * half_height}; };
    for (int outer = 0; outer < 16; ++outer) {
      for (int inner = -1; inner < outer; ++inner) {
        for (int steps = 1; steps <= 9; ++steps) {
          ring.check(inner < 0 ? Axes{} : ring_axes(inner), ring_axes(outer), steps);
          ASSERT_TRUE(ring.failures.empty()) << ring.failures.front();
        }
      }
    }
  }
  EXPECT_GT(ring.tested, 5 * ring.skipped);
  std::printf("sectors filled: %d, without an inside pixel: %d\n", ring.tested, ring.skipped);
}

}  // namespace
