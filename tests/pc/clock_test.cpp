#include "pc/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, TicksFollowTheBiosRate) {
  struct Case {
    pc::Nanos t;
    uint32_t ticks;
  };
  const Case cases[] = {{0, 0},
                        {pc::kNanosPerTick - 1, 0},
                        {pc::kNanosPerTick, 1},
                        {1'000'000'000, 18},             // 18.2 ticks per second
                        {30'000'000'000, 546},           // 30 s
                        {86'400'000'000'000, 1573042}};  // a whole day: no midnight wrap
  for (const auto& c : cases) EXPECT_EQ(pc::Clock::ticks_at(c.t), c.ticks) << c.t;
}

TEST(Clock, TimeOfTickIsTheFirstMomentOfThatTick) {
  for (int64_t k : {0, 1, 54, 545, 100000}) {
    pc::Nanos t = pc::Clock::time_of_tick(k);
    EXPECT_EQ(pc::Clock::ticks_at(t), k);
    if (k > 0) {
      EXPECT_EQ(pc::Clock::ticks_at(t - 1), k - 1);
    }
  }
}

TEST(Clock, VirtualClockMovesOnlyForwardAndKeepsItsEpoch) {
  pc::VirtualClock c(1000);
  EXPECT_EQ(c.now(), 0);
  EXPECT_EQ(c.calendar_seconds(), 1000);
  c.advance_to(2'500'000'000);
  c.advance_to(1'000'000'000);
  EXPECT_EQ(c.now(), 2'500'000'000);
  EXPECT_EQ(c.calendar_seconds(), 1002);
  EXPECT_EQ(c.ticks(), 45u);
}

TEST(Clock, RealClockIsMonotonic) {
  pc::RealClock c;
  pc::Nanos a = c.now();
  pc::Nanos b = c.now();
  EXPECT_GE(a, 0);
  EXPECT_GE(b, a);
  EXPECT_GT(c.calendar_seconds(), 1'600'000'000);
}

}  // namespace
