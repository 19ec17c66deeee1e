// The names of kept records: RECORDS\MMDDNNNN.OP4 in the station directory, month and
// day of the station's calendar (local time) and a counter of that day, so that the
// names sort by time and are never used twice. The journal of a test has the same base
// name with the extension .jsonl, which the station's 8.3 searches never see.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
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

// The counter that a folder entry of that name takes from the day's names: a kept
// file's name (kept_counter), whatever the entry is (a file, a folder, a link to
// nothing), or a hidden temporary of a save under such a name (".MMDDNNNN.OP4.*.tmp").
std::optional<int> counter_taken_by(std::string_view entry_name, CalendarDay day);

// The next counter of the day after every one that the folder's entries take; nothing
// when the day's names are used up (the last one, kMaxKeptCounter, is taken).
std::optional<int> next_kept_counter(std::span<const std::string> entry_names, CalendarDay day);

// The DOS path of a kept file: RECORDS\BASE plus the extension.
std::string kept_path(std::string_view base_name, std::string_view extension);

}  // namespace vfs
