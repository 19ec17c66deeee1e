/*
 * Formats nanoseconds since 1970 as UTC ISO 8601 text to the microsecond, flooring rather than
 * truncating so that times before 1970 go toward the past.
 */
#include "exam/utc_time.h"

#include <cstdio>
#include <ctime>

namespace vfs {

std::string utc_time_text(int64_t utc_ns) {
  constexpr int64_t kNanosPerSecond = 1'000'000'000;
  int64_t seconds = utc_ns / kNanosPerSecond;
  int64_t nanos = utc_ns % kNanosPerSecond;
  // Example: -1 ns gives seconds -1 and nanos 999999999, so the text is
  // 1969-12-31T23:59:59.999999Z.
  if (nanos < 0) {
    nanos += kNanosPerSecond;
    --seconds;
  }
  const auto t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  char date[32] = "";
  if (gmtime_r(&t, &utc) == nullptr || std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc) == 0) return {};
  char text[48];
  std::snprintf(text, sizeof text, "%s.%06lldZ", date, static_cast<long long>(nanos / 1000));
  return text;
}

}  // namespace vfs
