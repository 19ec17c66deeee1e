#include "frontends/common/realtime.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace frontends {

namespace {

constexpr int64_t kNanosPerSecond = 1'000'000'000;
// Above ordinary threads of the desktop, below the kernel's own real-time threads.
constexpr int kRealtimePriority = 50;
// The end of a wait that is slept through without looking at descriptors.
constexpr pc::Nanos kLastStretch = 1'000'000;
// The power management request of the processors' wake-up latency.
constexpr const char* kLatencyDevice = "/dev/cpu_dma_latency";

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

int poll_until(std::span<pollfd> fds, const pc::RealClock& clock, std::optional<pc::Nanos> until) {
  if (!until) return ::poll(fds.data(), fds.size(), -1);
  // Up to the last stretch on the descriptors; the stretch itself is an absolute sleep,
  // which a processor that has just woken keeps to a few microseconds. What comes in it
  // is seen as the sleep ends.
  const pc::Nanos stretch_begins = *until - kLastStretch;
  if (clock.now() < stretch_begins) {
    timespec left = time_left(clock, stretch_begins);
    const int n = ::ppoll(fds.data(), fds.size(), &left, nullptr);
    if (n != 0) return n;
  }
  sleep_until(clock, *until);
  return ::poll(fds.data(), fds.size(), 0);
}

void RealtimePriority::set(bool on) {
  if (on == on_) return;
  on_ = on;
  if (!on) {
    if (raised_) {
      sched_param former{};
      former.sched_priority = former_priority_;
      ::sched_setscheduler(0, former_policy_, &former);
      raised_ = false;
    }
    if (latency_request_ >= 0) ::close(latency_request_);  // closing ends the request
    latency_request_ = -1;
    return;
  }
  const bool priority = raise_priority();
  const int priority_error = errno;
  const bool awake = hold_processors_awake();
  const int awake_error = errno;
  static bool said = false;
  if ((priority && awake) || said) return;
  said = true;
  std::string what;
  if (!priority) what += std::string("real-time scheduling: ") + std::strerror(priority_error);
  if (!awake) what += std::string(what.empty() ? "" : "; ") + kLatencyDevice + ": " + std::strerror(awake_error);
  std::fprintf(stderr,
               "vfstation: tests run without the steadiest timing (%s); give the program CAP_SYS_NICE or a "
               "real-time limit (ulimit -r), and write access to %s\n",
               what.c_str(), kLatencyDevice);
}

bool RealtimePriority::raise_priority() {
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
  raised_ = ::sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &raised) == 0;
  return raised_;
}

// A waking processor in a deep idle state adds tens of microseconds to every deadline;
// the kernel keeps them shallow while this request is open.
bool RealtimePriority::hold_processors_awake() {
  int fd = ::open(kLatencyDevice, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const int32_t no_latency = 0;
  if (::write(fd, &no_latency, sizeof no_latency) != static_cast<ssize_t>(sizeof no_latency)) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return false;
  }
  latency_request_ = fd;
  return true;
}

}  // namespace frontends
