// The pseudo-random generator: the classic linear congruential sequence from state 1 and
// from a test's calendar seed.
#include "stimulus/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> draws(uint32_t state, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(vfs::draw_random(state));
  return out;
}

// Five draws from state 1 pin the sequence.
TEST(Random, FirstDrawsFromTheStartState) { EXPECT_EQ(draws(1, 5), (std::vector<int>{41, 18467, 6334, 26500, 19169})); }

TEST(Random, SeedIsTheLowSixteenBitsOfTheCalendarSeconds) {
  // 0x12345 keeps 0x2345. Seeding replaces the whole state, so 77777777 is gone.
  EXPECT_EQ(vfs::calendar_seed(0x12345), 0x2345);
  EXPECT_EQ(vfs::calendar_seed(1700000000), 1700000000 % 65536);
  uint32_t state = 77777777;
  vfs::seed_random(state, vfs::calendar_seed(0x7A2345));
  EXPECT_EQ(state, 0x2345u);
  EXPECT_EQ(draws(state, 3), (std::vector<int>{29523, 29032, 32746}));
}

TEST(Random, DrawsStayWithinFifteenBitsOverAFullWrapOfTheState) {
  // Starting from the top of the 32-bit range makes the state wrap within the loop.
  uint32_t state = 0xFFFFFFFFu;
  for (int i = 0; i < 100000; ++i) {
    int16_t r = vfs::draw_random(state);
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 32767);
  }
}

}  // namespace
