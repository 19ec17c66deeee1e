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

// The journal made new under the name; nothing (errno set, EEXIST for a taken name) when
// it could not be.
std::unique_ptr<pc::AppendFile> create_journal(const pc::DosFiles& dos, const std::string& base,
                                               const pc::FileSyscalls& sys) {
  const auto file = dos.resolve_new(kept_path(base, kJournalExtension));
  if (!file) {
    errno = ENOENT;
    return nullptr;
  }
  return pc::AppendFile::create_new(*file, sys);
}

}  // namespace

std::optional<KeptName> reserve_kept_name(Station& s, const pc::FileSyscalls& sys) {
  pc::DosFiles& dos = s.pc.dos();
  if (!dos.make_directory(kRecordsFolder)) return std::nullopt;
  const CalendarDay day = calendar_day(s.pc.calendar_seconds());
  // Journals of abandoned tour tests have no record beside them: their names are
  // skipped as the exclusive create finds them.
  for (int counter = last_counter(s, day) + 1; counter <= kMaxKeptCounter; ++counter) {
    KeptName name{kept_base_name(day, counter), nullptr};
    name.journal = create_journal(dos, name.base, sys);
    if (name.journal) return name;
    name.journal_error = errno;
    if (name.journal_error != EEXIST) return name;
  }
  errno = ENOSPC;
  return std::nullopt;
}

}  // namespace vfs
