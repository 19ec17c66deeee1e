// A calendar time as ISO 8601 text in UTC, to the microsecond ("2025-12-13T12:00:00.000000Z"):
// the date a trial journal gives its monotonic stamps. Microseconds are as fine as most
// readers of ISO 8601 take, and far finer than the two clocks are read apart.
#pragma once

#include <cstdint>
#include <string>

namespace vfs {

// `utc_ns` is nanoseconds since 1970; the part below a microsecond is dropped (towards the
// past, also before 1970). Empty for a time the calendar cannot show.
std::string utc_time_text(int64_t utc_ns);

}  // namespace vfs
