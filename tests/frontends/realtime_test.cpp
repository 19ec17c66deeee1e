// Waits of the real-clock front ends: poll_until never ends before its moment unless a
// descriptor is ready, and a descriptor ready before it or during its last stretch is
// reported.
#include "frontends/common/realtime.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

constexpr pc::Nanos kMs = 1'000'000;

struct Pipe {
  int fds[2] = {-1, -1};
  Pipe() { EXPECT_EQ(::pipe(fds), 0); }
  ~Pipe() {
    ::close(fds[0]);
    ::close(fds[1]);
  }
};

TEST(PollUntil, EndsAtItsMomentAndNotBefore) {
  pc::RealClock clock;
  Pipe p;
  pollfd fd{p.fds[0], POLLIN, 0};
  for (pc::Nanos ahead : {pc::Nanos{0}, kMs / 2, 3 * kMs}) {  // within and beyond the last stretch
    const pc::Nanos until = clock.now() + ahead;
    EXPECT_EQ(frontends::poll_until(std::span(&fd, 1), clock, until), 0) << ahead;
    EXPECT_GE(clock.now(), until) << ahead;
  }
}

TEST(PollUntil, AReadyDescriptorIsReported) {
  pc::RealClock clock;
  Pipe p;
  ASSERT_EQ(::write(p.fds[1], "k", 1), 1);
  pollfd fd{p.fds[0], POLLIN, 0};
  // Ready long before the moment: reported at once, the moment not waited for.
  const pc::Nanos until = clock.now() + 60'000 * kMs;
  EXPECT_EQ(frontends::poll_until(std::span(&fd, 1), clock, until), 1);
  EXPECT_TRUE(fd.revents & POLLIN);
  EXPECT_LT(clock.now(), until);
  // Ready within the last stretch: reported when it ends.
  fd.revents = 0;
  EXPECT_EQ(frontends::poll_until(std::span(&fd, 1), clock, clock.now() + kMs / 2), 1);
  EXPECT_TRUE(fd.revents & POLLIN);
}

}  // namespace
