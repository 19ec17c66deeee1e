// Keeping every test: a name reserved in RECORDS (made when missing) with the test's
// journal created under it; the record goes there (write_record_as) once the test ends.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "pc/append_file.h"

namespace vfs {

struct Station;

struct KeptName {
  std::string base;                         // MMDDNNNN
  std::unique_ptr<pc::AppendFile> journal;  // nothing when it could not be made
};

// The next name of the calendar day after every kept record of that day, whose journal
// did not exist yet; nothing (errno set) when RECORDS cannot be made or the day's names
// are used up.
std::optional<KeptName> reserve_kept_name(Station& s);

}  // namespace vfs
