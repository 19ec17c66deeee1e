/*
 * now() counts steady-clock nanoseconds since construction; both calendar readings come from the
 * host's system clock, so unlike now() they may jump when the host time is set.
 */
#include "pc/clock.h"

#include <ctime>

namespace pc {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

Nanos RealClock::now() const {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_).count();
}

int64_t RealClock::calendar_seconds() const { return static_cast<int64_t>(std::time(nullptr)); }

int64_t RealClock::calendar_nanos() const {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace pc
