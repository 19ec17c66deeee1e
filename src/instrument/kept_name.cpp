/*
 * Builds and parses the MMDDNNNN names of kept tests: the local calendar day, the base name from
 * day and counter, and the next counter after every entry of that day.
 */
#include "instrument/kept_name.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

namespace vfs {

CalendarDay calendar_day(int64_t calendar_seconds) {
  const auto t = static_cast<std::time_t>(calendar_seconds);
  std::tm local{};
  // A time that localtime_r cannot convert gives the default CalendarDay.
  if (localtime_r(&t, &local) == nullptr) return {};
  return {local.tm_mon + 1, local.tm_mday};
}

std::string kept_base_name(CalendarDay day, int counter) {
  char name[16];
  // The modulo cuts each field to its width, so the name stays eight characters: month 3, day 7
  // and counter 12 give 03070012.
  std::snprintf(name, sizeof name, "%02d%02d%04d", day.month % 100, day.day % 100, counter % 10000);
  return name;
}

std::optional<int> kept_counter(std::string_view file_name, CalendarDay day) {
  const std::string prefix = kept_base_name(day, 0).substr(0, 4);
  if (file_name.size() < 8 || file_name.substr(0, 4) != prefix) return std::nullopt;
  // Accepts exactly eight characters, or eight followed by a dot and an extension.
  if (file_name.size() > 8 && file_name[8] != '.') return std::nullopt;
  int counter = 0;
  for (char c : file_name.substr(4, 4)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    counter = counter * 10 + (c - '0');
  }
  return counter;
}

std::optional<int> counter_taken_by(std::string_view entry_name, CalendarDay day) {
  constexpr std::string_view kTemporaryEnd = ".tmp";
  // A hidden temporary file such as .03070012.REC.tmp counts for its record's counter, so that
  // name is not reused.
  if (entry_name.size() > 1 && entry_name[0] == '.' && entry_name.ends_with(kTemporaryEnd)) {
    entry_name.remove_prefix(1);
  }
  return kept_counter(entry_name, day);
}

std::optional<int> next_kept_counter(std::span<const std::string> entry_names, CalendarDay day) {
  int last = 0;
  for (const std::string& name : entry_names)
    if (const auto counter = counter_taken_by(name, day)) last = std::max(last, *counter);
  if (last >= kMaxKeptCounter) return std::nullopt;
  return last + 1;
}

std::string kept_path(std::string_view base_name, std::string_view extension) {
  std::string path(kRecordsFolder);
  path += '\\';
  path += base_name;
  path += extension;
  return path;
}

}  // namespace vfs
