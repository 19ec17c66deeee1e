#include "frontends/common/realtime.h"

#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace frontends {

namespace {

constexpr int64_t kNanosPerSecond = 1'000'000'000;
// Above ordinary threads of the desktop, below the kernel's own real-time threads.
constexpr int kRealtimePriority = 50;

timespec to_timespec(int64_t ns) {
  if (ns < 0) ns = 0;
  return timespec{static_cast<time_t>(ns / kNanosPerSecond), static_cast<long>(ns % kNanosPerSecond)};
}

}  // namespace

void ask_for_least_timer_slack() { ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL); }

// steady_clock is CLOCK_MONOTONIC.
timespec monotonic_time_of(const pc::RealClock& clock, pc::Nanos t) {
  const int64_t start = std::chrono::duration_cast<std::chrono::nanoseconds>(clock.start().time_since_epoch()).count();
  return to_timespec(start + t);
}

void sleep_until(const pc::RealClock& clock, pc::Nanos t) {
  const timespec at = monotonic_time_of(clock, t);
  while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}

timespec time_left(const pc::RealClock& clock, pc::Nanos t) { return to_timespec(t - clock.now()); }

void RealtimePriority::set(bool on) {
  if (on == raised_) return;
  if (!on) {
    sched_param former{};
    former.sched_priority = former_priority_;
    ::sched_setscheduler(0, former_policy_, &former);
    raised_ = false;
    return;
  }
  sched_param now{};
  former_policy_ = ::sched_getscheduler(0);
  ::sched_getparam(0, &now);
  former_priority_ = now.sched_priority;
  sched_param raised{};
  raised.sched_priority = kRealtimePriority;
  // A real-time limit below our priority still allows its own top.
  rlimit limit{};
  if (::getrlimit(RLIMIT_RTPRIO, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur > 0 &&
      limit.rlim_cur < static_cast<rlim_t>(kRealtimePriority))
    raised.sched_priority = static_cast<int>(limit.rlim_cur);
  // Children (the event program) start at the normal priority.
  if (::sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &raised) == 0) {
    raised_ = true;
    return;
  }
  static bool said = false;
  if (!said) {
    said = true;
    std::fprintf(stderr,
                 "vfstation: tests run at normal priority (real-time scheduling not permitted: %s); "
                 "give the program CAP_SYS_NICE or a real-time limit (ulimit -r) for steadier timing\n",
                 std::strerror(errno));
  }
}

}  // namespace frontends
