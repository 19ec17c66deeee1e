#include "instrument/kept_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "instrument/kept_name.h"
#include "station.h"

namespace vfs {

namespace {

namespace fs = std::filesystem;

// The names of every entry in the folder, whatever its type.
std::vector<std::string> entry_names(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    names.push_back(it->path().filename().string());
  return names;
}

}  // namespace

// The reason is taken from the call that failed, at once: errno of anything after it
// (a front end's read of its keys) would name another cause.
std::optional<fs::path> kept_records_folder(Station& s, std::string& refusal) {
  const pc::DosFiles& dos = s.pc.dos();
  std::error_code ec;
  const auto entry = dos.resolve_new(kRecordsFolder);
  if (entry && fs::exists(fs::symlink_status(*entry, ec)) && !fs::is_directory(*entry, ec)) {
    refusal = std::string(kRecordsFolder) + " is not a folder";
    return std::nullopt;
  }
  errno = 0;
  if (!dos.make_directory(kRecordsFolder)) {
    const int error = errno != 0 ? errno : EIO;
    refusal = std::string(kRecordsFolder) + ": " + std::strerror(error);
    return std::nullopt;
  }
  return dos.resolve(kRecordsFolder);
}

namespace {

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

std::optional<KeptName> reserve_kept_name(Station& s, std::string& refusal, const pc::FileSyscalls& sys) {
  const pc::DosFiles& dos = s.pc.dos();
  const auto folder = kept_records_folder(s, refusal);
  if (!folder) return std::nullopt;
  const CalendarDay day = calendar_day(s.pc.calendar_seconds());
  const std::vector<std::string> taken = entry_names(*folder);
  const auto next = next_kept_counter(taken, day);
  // A name that another station takes meanwhile is skipped as the exclusive create
  // finds it.
  for (int counter = next.value_or(kMaxKeptCounter + 1); counter <= kMaxKeptCounter; ++counter) {
    KeptName name{kept_base_name(day, counter), nullptr};
    name.journal = create_journal(dos, name.base, sys);
    if (name.journal) return name;
    name.journal_error = errno;
    if (name.journal_error != EEXIST) return name;
  }
  refusal = "the day's " + std::to_string(kMaxKeptCounter) + " record names are used up";
  return std::nullopt;
}

}  // namespace vfs
