// The PC's clocks. The station reads three times: the BIOS tick counter (one tick is
// exactly 54,925,400 ns, 0.0549254 s), the calendar time in seconds, and a monotonic
// high-resolution time for reactions; the calendar in nanoseconds pairs a monotonic
// stamp with its date (read one after the other). The real clock follows std::chrono::steady_clock;
// the virtual clock moves only when the host advances it, so whole runs are
// deterministic. The tick counter counts from program start and never wraps at midnight.
#pragma once

#include <chrono>
#include <cstdint>

namespace pc {

using Nanos = int64_t;  // nanoseconds since program start

inline constexpr Nanos kNanosPerTick = 54'925'400;
inline constexpr double kSecondsPerTick = 0.0549254;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Nanos now() const = 0;
  virtual bool is_virtual() const = 0;
  // Calendar time, seconds since 1970.
  virtual int64_t calendar_seconds() const = 0;
  // Calendar time, nanoseconds since 1970 (UTC): the same calendar, finer.
  virtual int64_t calendar_nanos() const = 0;

  uint32_t ticks() const { return ticks_at(now()); }
  static uint32_t ticks_at(Nanos t) { return t < 0 ? 0u : static_cast<uint32_t>(t / kNanosPerTick); }
  // The first moment at which the counter reads `tick`.
  static Nanos time_of_tick(int64_t tick) { return tick * kNanosPerTick; }
};

class RealClock final : public Clock {
 public:
  RealClock();
  Nanos now() const override;
  bool is_virtual() const override { return false; }
  int64_t calendar_seconds() const override;
  int64_t calendar_nanos() const override;
  std::chrono::steady_clock::time_point start() const { return start_; }

 private:
  std::chrono::steady_clock::time_point start_;
};

class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(int64_t epoch_seconds = 0) : epoch_(epoch_seconds) {}
  Nanos now() const override { return now_; }
  bool is_virtual() const override { return true; }
  int64_t calendar_seconds() const override { return epoch_ + now_ / 1'000'000'000; }
  int64_t calendar_nanos() const override { return epoch_ * 1'000'000'000 + now_; }
  // Time never runs backwards: an earlier target leaves the clock where it is.
  void advance_to(Nanos t) {
    if (t > now_) now_ = t;
  }

 private:
  int64_t epoch_;
  Nanos now_ = 0;
};

}  // namespace pc
