// How the real-clock front ends keep deadlines: the process asks for the smallest timer
// slack, sleeps end at absolute moments of the monotonic clock (no drift from computing a
// relative time first), and while timing matters (a test runs) the process runs at a
// real-time priority where the system allows it, saying once when it does not.
#pragma once

#include <ctime>
#include <optional>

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

// A real-time scheduling priority while on; the former policy when off.
class RealtimePriority {
 public:
  void set(bool on);

 private:
  bool raised_ = false;
  int former_policy_ = 0;
  int former_priority_ = 0;
};

}  // namespace frontends
