/*
 * Turns the two ring codes into per-ring digits and maps a point number to its ring, quadrant and
 * index within that ring. The digits that decode_ring_codes builds are what count_points,
 * ring_digit and locate_point read.
 */
#include "stimulus/ring_layout.h"

#include "base/conversions.h"

namespace vfs {

namespace {

// Eight decimal digits, least significant first, with the signed remainder and
// quotient of 32-bit arithmetic; higher digits are ignored.
void decode_code(int32_t code, RingDigits& digits, std::size_t first) {
  int32_t v = code;
  for (std::size_t i = 0; i < 8; ++i) {
    digits[first + i] = static_cast<int16_t>(v % 10);
    v /= 10;
  }
}

}  // namespace

RingDigits decode_ring_codes(int32_t outer_code, int32_t inner_code) {
  RingDigits digits{};
  decode_code(outer_code, digits, 0);
  decode_code(inner_code, digits, 8);
  return digits;
}

int16_t count_points(const RingDigits& digits) {
  int32_t sum = 0;
  for (int16_t d : digits) sum += d;
  return wrap16(4 * sum);
}

int16_t ring_digit(const RingDigits& digits, int ring) { return digits[static_cast<std::size_t>(15 - ring)]; }

std::optional<RingPlace> locate_point(const RingDigits& digits, int16_t point) {
  if (point < 1) return std::nullopt;
  int32_t sum = 0;
  int32_t base = 0;
  int quadrant = 0;
  int ring = 0;
  // Adds D(ring) quadrant by quadrant until the running sum reaches the point, skipping any ring
  // whose digit is 0. For example, with D(0)=2, D(1)=3 and point 10: ring 0 covers points 1..8, so
  // the point lies on ring 1, quadrant 0, index 10-8=2.
  while (sum + ring_digit(digits, ring) < point) {
    sum += ring_digit(digits, ring);
    if (++quadrant == 4) {
      base = sum;
      quadrant = 0;
      if (++ring == kRings) return std::nullopt;
    }
  }
  RingPlace place;
  place.ring = static_cast<int16_t>(ring);
  place.quadrant = static_cast<int16_t>(quadrant);
  place.digit = ring_digit(digits, ring);
  place.index = static_cast<int16_t>(point - base);
  return place;
}

}  // namespace vfs
