/*
 * Converts calendar seconds to a local year, month and day through localtime_r; a second it cannot
 * convert gives nothing.
 */
#include "exam/local_date.h"

#include <ctime>

namespace vfs {

std::optional<std::chrono::year_month_day> local_date(int64_t calendar_seconds) {
  const auto t = static_cast<std::time_t>(calendar_seconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return std::nullopt;
  // tm_year counts from 1900 and tm_mon from 0: tm_year 124 with tm_mon 0 gives January 2024.
  return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                     std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                     std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

}  // namespace vfs
