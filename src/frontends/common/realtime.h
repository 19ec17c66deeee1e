// How the real-clock front ends keep deadlines: the process asks for the smallest timer
// slack, sleeps end at absolute moments of the monotonic clock (no drift from computing a
// relative time first), and while timing matters (a test runs) the process runs at a
// real-time priority and keeps the processors out of their deep sleep states (a power
// management request of no wake-up latency, as latency probes make) where the system
// allows it, saying once when it does not.
#pragma once

#include <poll.h>

#include <ctime>
#include <optional>
#include <span>

#include "pc/clock.h"

namespace frontends {

// The smallest timer slack the kernel gives (1 ns) for this process.
void ask_for_least_timer_slack();

// The monotonic clock's reading at `t` of this clock.
timespec monotonic_time_of(const pc::RealClock& clock, pc::Nanos t);
// Sleeps until the clock reads `t` (an absolute sleep; it never returns early).
void sleep_until(const pc::RealClock& clock, pc::Nanos t);
// What is left until `t`, for a wait that takes a relative time-out (never negative).
timespec time_left(const pc::RealClock& clock, pc::Nanos t);
// poll() on the descriptors until the clock reads `until`, or without end when there is
// none. The last millisecond is an absolute sleep of the monotonic clock, so the moment
// is kept as an absolute sleep keeps it; a descriptor that becomes ready in it is seen
// when it ends. The number of descriptors ready (0: the moment came), or -1 with errno.
int poll_until(std::span<pollfd> fds, const pc::RealClock& clock, std::optional<pc::Nanos> until);

// A real-time scheduling priority and a request for no processor wake-up latency while
// on; the former policy and no request when off.
class RealtimePriority {
 public:
  ~RealtimePriority() { set(false); }
  void set(bool on);

 private:
  bool raise_priority();
  bool hold_processors_awake();
  bool on_ = false;
  bool raised_ = false;
  int former_policy_ = 0;
  int former_priority_ = 0;
  int latency_request_ = -1;  // open while the request holds
};

}  // namespace frontends
