#include "point_layout.h"

namespace samplegen {

std::array<int, 16> ring_digits(int32_t inner_code, int32_t outer_code) {
  std::array<int, 16> digits{};
  // Ring 0 is the most significant digit of the inner code, ring 15 the least
  // significant digit of the outer code.
  int32_t v = outer_code;
  for (int i = 0; i < 8; ++i, v /= 10) digits[static_cast<std::size_t>(15 - i)] = v % 10;
  v = inner_code;
  for (int i = 0; i < 8; ++i, v /= 10) digits[static_cast<std::size_t>(7 - i)] = v % 10;
  return digits;
}

std::vector<PointPlace> layout_points(int32_t inner_code, int32_t outer_code) {
  std::vector<PointPlace> points;
  const auto digits = ring_digits(inner_code, outer_code);
  for (int ring = 0; ring < 16; ++ring) {
    const int d = digits[static_cast<std::size_t>(ring)];
    for (int q = 0; q < 4 && d > 0; ++q)
      for (int k = 1; k <= d; ++k) {
        PointPlace p;
        p.point = static_cast<int>(points.size()) + 1;
        p.ring = ring;
        p.quadrant = q;
        p.k = k;
        p.d = d;
        p.eccentricity = (ring + 1) / 16.0;
        points.push_back(p);
      }
  }
  return points;
}

}  // namespace samplegen
