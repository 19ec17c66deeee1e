#include "pc/clock.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <ctime>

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
  EXPECT_EQ(c.calendar_nanos(), 1002'500'000'000);  // the same calendar to the nanosecond
  EXPECT_EQ(c.ticks(), 45u);
}

// The real clock counts from its construction at the kernel's monotonic rate: across a
// wait that a kernel timer ends it advances by at least what the kernel measured inside
// the two readings and by at most what it measured around them; its calendar is the
// system's.
TEST(Clock, RealClockFollowsTheKernelsMonotonicTimeAndCalendar) {
  auto kernel_now = [] {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<pc::Nanos>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
  };
  const pc::Nanos before_start = kernel_now();
  const pc::RealClock c;
  const pc::Nanos a = c.now();
  const pc::Nanos inner_begin = kernel_now();
  EXPECT_GE(a, 0);
  EXPECT_LE(a, inner_begin - before_start);  // from its construction, not from boot

  const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
  ASSERT_GE(timer, 0);
  const itimerspec in_20ms{{0, 0}, {0, 20'000'000}};
  ASSERT_EQ(timerfd_settime(timer, 0, &in_20ms, nullptr), 0);
  pollfd fired{timer, POLLIN, 0};
  ASSERT_EQ(poll(&fired, 1, -1), 1);
  close(timer);

  const pc::Nanos inner_end = kernel_now();
  const pc::Nanos b = c.now();
  const pc::Nanos outer_end = kernel_now();
  EXPECT_GE(inner_end - inner_begin, 20'000'000);
  EXPECT_GE(b - a, inner_end - inner_begin);
  EXPECT_LE(b - a, outer_end - before_start);

  const std::time_t calendar_before = std::time(nullptr);
  const int64_t calendar = c.calendar_seconds();
  const std::time_t calendar_after = std::time(nullptr);
  EXPECT_GE(calendar, calendar_before);
  EXPECT_LE(calendar, calendar_after + 1);  // a finer clock may be in the next second already

  timespec real_before{};
  clock_gettime(CLOCK_REALTIME, &real_before);
  const int64_t nanos = c.calendar_nanos();
  timespec real_after{};
  clock_gettime(CLOCK_REALTIME, &real_after);
  auto nanos_of = [](const timespec& ts) { return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec; };
  EXPECT_GE(nanos, nanos_of(real_before));
  EXPECT_LE(nanos, nanos_of(real_after));
}

}  // namespace
