#include "instrument/kept_files.h"

#include <algorithm>
#include <cerrno>

#include "instrument/kept_name.h"
#include "station.h"

namespace vfs {

namespace {

// The highest counter of the day's records that the folder holds (0: none).
int last_counter(Station& s, CalendarDay day) {
  const std::string pattern = kept_path(kept_base_name(day, 0).substr(0, 4) + "????", ".*");
  int last = 0;
  pc::FindData found;
  for (bool more = s.pc.dos().find_first(pattern, found); more; more = s.pc.dos().find_next(found))
    if (auto counter = kept_counter(found.name(), day)) last = std::max(last, *counter);
  return last;
}

}  // namespace

std::optional<KeptName> reserve_kept_name(Station& s) {
  pc::DosFiles& dos = s.pc.dos();
  if (!dos.make_directory(kRecordsFolder)) return std::nullopt;
  const CalendarDay day = calendar_day(s.pc.calendar_seconds());
  // Journals of abandoned tour tests have no record beside them: their names are
  // skipped as the exclusive create finds them.
  for (int counter = last_counter(s, day) + 1; counter <= kMaxKeptCounter; ++counter) {
    KeptName name{kept_base_name(day, counter), nullptr};
    name.journal = dos.create_appendable(kept_path(name.base, kJournalExtension));
    if (name.journal || errno != EEXIST) return name;
  }
  errno = ENOSPC;
  return std::nullopt;
}

}  // namespace vfs
