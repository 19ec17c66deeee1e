#include "pc/clock.h"

#include <ctime>

namespace pc {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

Nanos RealClock::now() const {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_).count();
}

int64_t RealClock::calendar_seconds() const { return static_cast<int64_t>(std::time(nullptr)); }

}  // namespace pc
