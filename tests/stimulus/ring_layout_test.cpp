// Ring codes to digits, points to rings and quadrants, and the points' places on the
// rings' ellipses of a 640 x 350 screen.
#include "stimulus/ring_layout.h"

#include <gtest/gtest.h>

#include "stimulus/place_stimulus.h"

namespace {

struct LayoutCase {
  int32_t inner, outer;
  std::array<int, 16> rings;  // D(0) .. D(15)
  int points;
};

TEST(RingLayout, TheThreeLayoutsDecodeInnerCodeFirst) {
  // Each code is read as eight decimal digits, inner for rings 0 to 7 and outer for rings 8 to 15.
  // So 2002002 is 0,2,0,0,2,0,0,2 and 20002 is 0,0,0,2,0,0,0,2. Digits above the eighth are
  // dropped.
  const LayoutCase cases[] = {
      {2002002, 20002, {0, 2, 0, 0, 2, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2}, 40},
      {12302002, 20002, {1, 2, 3, 0, 2, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2}, 56},
      {1000000, 1, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 8},
      {0, 0, {}, 0},
      // Digits above the eighth are ignored.
      {912302002, 300020002, {1, 2, 3, 0, 2, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2}, 56},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inner << " / " << c.outer);
    // decode_ring_codes takes the outer code first.
    const vfs::RingDigits digits = vfs::decode_ring_codes(c.outer, c.inner);
    for (int ring = 0; ring < 16; ++ring)
      EXPECT_EQ(vfs::ring_digit(digits, ring), c.rings[static_cast<std::size_t>(ring)]) << ring;
    // Points count four per digit unit, one per quadrant: (6 + 4) x 4 = 40 and (10 + 4) x 4 = 56.
    EXPECT_EQ(vfs::count_points(digits), c.points);
  }
}

TEST(RingLayout, NegativeCodesGiveNegativeDigitsAndPointsBeyondTheRingsAreNowhere) {
  // Remainders keep the sign: -3 gives ring 15 = -3, and -12 gives ring 7 = -2 and ring 6 = -1.
  // The count is (-3 - 2 - 1) x 4 = -24, and no point can be located.
  const vfs::RingDigits digits = vfs::decode_ring_codes(-3, -12);
  EXPECT_EQ(vfs::ring_digit(digits, 15), -3);
  EXPECT_EQ(vfs::ring_digit(digits, 7), -2);
  EXPECT_EQ(vfs::ring_digit(digits, 6), -1);
  EXPECT_EQ(vfs::count_points(digits), -24);
  EXPECT_FALSE(vfs::locate_point(digits, 1));
  const vfs::RingDigits wide = vfs::decode_ring_codes(20002, 12302002);
  // Points run from 1 to the count, so 0 and 57 have no place in the 56-point layout.
  EXPECT_FALSE(vfs::locate_point(wide, 0));
  EXPECT_FALSE(vfs::locate_point(wide, 57));
}

struct PlaceCase {
  int32_t inner, outer;
  int16_t point;
  int ring, quadrant, index, digit;
  int dx, dy;  // from the centre of a 640 x 350 screen
};

// dx = trunc(sqrt(1 / (1/rx^2 + tan^2(theta)/ry^2))), dy = trunc(ry sqrt(1 - dx^2/rx^2)),
// rx = (ring + 1) 0.98 / 16 x 320, ry = (ring + 1) 0.98 / 16 x 175,
// theta = (index - 0.5) / digit x 1.5708, worked out apart from the station's code.
const PlaceCase kPlaces[] = {
    {2002002, 20002, 1, 1, 0, 1, 2, -31, -13},   {2002002, 20002, 2, 1, 0, 2, 2, -8, -20},
    {2002002, 20002, 3, 1, 1, 3, 2, 8, -20},     {2002002, 20002, 8, 1, 3, 8, 2, -31, 13},
    {2002002, 20002, 9, 4, 0, 1, 2, -78, -32},   {2002002, 20002, 40, 15, 3, 8, 2, -249, 104},
    {12302002, 20002, 1, 0, 0, 1, 1, -9, -9},    {12302002, 20002, 4, 0, 3, 4, 1, -9, 9},
    {12302002, 20002, 5, 1, 0, 1, 2, -31, -13},  {12302002, 20002, 13, 2, 0, 1, 3, -52, -15},
    {12302002, 20002, 14, 2, 0, 2, 3, -28, -28}, {12302002, 20002, 56, 15, 3, 8, 2, -249, 104},
    {1000000, 1, 1, 1, 0, 1, 1, -18, -19},       {1000000, 1, 2, 1, 1, 2, 1, 18, -19},
    {1000000, 1, 3, 1, 2, 3, 1, 18, 19},         {1000000, 1, 4, 1, 3, 4, 1, -18, 19},
    {1000000, 1, 5, 15, 0, 1, 1, -150, -150},    {1000000, 1, 8, 15, 3, 4, 1, -150, 150},
};

TEST(RingLayout, PointsLieOnTheirRingsClockwiseFromTheLeft) {
  for (const auto& c : kPlaces) {
    SCOPED_TRACE(testing::Message() << c.inner << " / " << c.outer << " point " << c.point);
    const vfs::RingDigits digits = vfs::decode_ring_codes(c.outer, c.inner);
    const auto place = vfs::locate_point(digits, c.point);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->ring, c.ring);
    EXPECT_EQ(place->quadrant, c.quadrant);
    EXPECT_EQ(place->index, c.index);
    EXPECT_EQ(place->digit, c.digit);
    // Point 1 of the eight-point layout is on ring 1 with digit 1, so rx = 2 x 0.98 / 16 x 320 =
    // 39.2, ry = 21.44 and theta = 0.785 with a tan of 1. That gives dx = trunc(18.8) = 18 and dy
    // = trunc(21.44 x 0.888) = 19. Quadrant 0 negates both, giving -18, -19.
    const auto offset = vfs::ring_point_offset(digits, c.point, 640, 350);
    ASSERT_TRUE(offset);
    EXPECT_EQ(offset->dx, c.dx);
    EXPECT_EQ(offset->dy, c.dy);
  }
}

TEST(RingLayout, NoPlaceOnAScreenWithoutSize) {
  const vfs::RingDigits digits = vfs::decode_ring_codes(1, 1000000);
  // A width of 0 or a negative height gives no offset.
  EXPECT_FALSE(vfs::ring_point_offset(digits, 1, 0, 350));
  EXPECT_FALSE(vfs::ring_point_offset(digits, 1, 640, -1));
}

}  // namespace
