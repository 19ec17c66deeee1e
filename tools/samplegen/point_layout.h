// The stimulus points of a ring layout: two 8-digit decimal codes, inner code first,
// whose 16 digits give for rings 0 (innermost) to 15 the number of points per quadrant.
// Points are numbered from 1 ring by ring outward, quadrant by quadrant (0 upper left,
// 1 upper right, 2 lower right, 3 lower left), k = 1..d within a quadrant.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace samplegen {

struct PointPlace {
  int point = 0;              // from 1
  int ring = 0;               // 0..15
  int quadrant = 0;           // 0..3
  int k = 0;                  // 1..d within the quadrant
  int d = 0;                  // points per quadrant on the ring
  double eccentricity = 0.0;  // (ring + 1) / 16: the ring's share of the half-screen
  // Angle on the screen in degrees, clockwise from the left end of the horizontal
  // meridian (0 left, 90 up, 180 right, 270 down).
  double angle_deg() const { return (quadrant * 90.0) + (k - 0.5) / d * 90.0; }
  bool upper() const { return quadrant == 0 || quadrant == 1; }
  bool left() const { return quadrant == 0 || quadrant == 3; }
};

std::array<int, 16> ring_digits(int32_t inner_code, int32_t outer_code);
std::vector<PointPlace> layout_points(int32_t inner_code, int32_t outer_code);

}  // namespace samplegen
