// Keeping every test: a name reserved in RECORDS (made when missing) with the test's
// journal created under it, and the record written there once the test has ended.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "pc/append_file.h"
#include "records/record_files.h"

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

// Writes the current record as RECORDS\BASE.OP4, whole or not at all, never over a file.
RecordWrite keep_record(Station& s, std::string_view base);

}  // namespace vfs
