// The ring layout of the stimulus points. Two 8-digit decimal codes give 16 digits:
// entries 0..7 hold the outer code's digits and 8..15 the inner code's, least
// significant first, so ring r (0 innermost) has digit D(r) = entry 15 - r points in each
// quadrant. Points are numbered from 1, ring by ring outward, quadrant by quadrant
// (0 upper left, 1 upper right, 2 lower right, 3 lower left).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace vfs {

using RingDigits = std::array<int16_t, 16>;

inline constexpr int kRings = 16;

RingDigits decode_ring_codes(int32_t outer_code, int32_t inner_code);
// 4 x the digit sum (16-bit).
int16_t count_points(const RingDigits& digits);
// D(ring): points per quadrant on the ring.
int16_t ring_digit(const RingDigits& digits, int ring);

struct RingPlace {
  int16_t ring = 0;
  int16_t quadrant = 0;
  int16_t digit = 0;  // d: points per quadrant on this ring (at least 1)
  int16_t index = 0;  // j: the point's number within its ring, 1..4d
};

// Where a point lies; nothing for a point below 1 or beyond the layout (which only codes
// with negative digits can produce for a point within the point count).
std::optional<RingPlace> locate_point(const RingDigits& digits, int16_t point);

}  // namespace vfs
