// The local calendar date a second falls on, as a test's calendar_time gives it: the date
// at which a subject's age is taken and after which no birth date may lie.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace vfs {

// Nothing for a second the calendar cannot show.
std::optional<std::chrono::year_month_day> local_date(int64_t calendar_seconds);

}  // namespace vfs
