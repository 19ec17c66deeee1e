// The names of kept records: RECORDS\MMDDNNNN.OP4 in the station directory, month and
// day of the station's calendar (local time) and a counter of that day, so that the
// names sort by time and are never used twice. The journal of a test has the same base
// name with the extension .jsonl, which the station's 8.3 searches never see.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exam/journal_beside.h"

namespace vfs {

inline constexpr std::string_view kRecordsFolder = "RECORDS";
inline constexpr std::string_view kKeptRecordExtension = ".OP4";
inline constexpr int kMaxKeptCounter = 9999;

struct CalendarDay {
  int month = 1;  // 1..12
  int day = 1;    // 1..31
};

// The local calendar day of a calendar time in seconds since 1970.
CalendarDay calendar_day(int64_t calendar_seconds);

// "MMDDNNNN" for counter 1..kMaxKeptCounter.
std::string kept_base_name(CalendarDay day, int counter);

// The counter of a kept record's file name of that day ("MMDDNNNN.EXT", any case and
// extension), or nothing for any other name.
std::optional<int> kept_counter(std::string_view file_name, CalendarDay day);

// The DOS path of a kept file: RECORDS\BASE plus the extension.
std::string kept_path(std::string_view base_name, std::string_view extension);

}  // namespace vfs
