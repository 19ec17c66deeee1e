// Floats as text: every kind of float (zeros, a subnormal, the largest, a NaN with a
// payload, the infinities) reads back to the same bits; text of neither form is refused.
#include "pc/float_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace {

TEST(FloatText, ReadsBackToTheSameBits) {
  for (uint32_t b : {0x00000000u, 0x80000000u, 0x00000001u, 0x7f7fffffu, 0x3dcccccdu, 0x7fc00000u, 0xffc00001u,
                     0x7f800000u, 0xff800000u, 0x44fc0000u}) {
    const float v = std::bit_cast<float>(b);
    auto back = pc::parse_float_text(pc::float_text(v));
    ASSERT_TRUE(back) << pc::float_text(v);
    EXPECT_EQ(std::bit_cast<uint32_t>(*back), b) << pc::float_text(v);
  }
  // What JSON a hand or an older export wrote for floats that are no number.
  EXPECT_EQ(pc::float_text(std::bit_cast<float>(0x7fc00000u)), "0x7fc00000");
  EXPECT_EQ(pc::float_text(-std::numeric_limits<float>::infinity()), "0xff800000");
  EXPECT_FALSE(pc::parse_float_text("nan"));
  EXPECT_FALSE(pc::parse_float_text("1.5x"));
}

}  // namespace
