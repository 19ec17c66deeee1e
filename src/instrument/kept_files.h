// Keeping tests: a name reserved in RECORDS (made when missing) with the test's
// journal created under it; the record goes there (exam/kept_record.h) once the test
// ends. The journal's system calls go through `sys`, so that tests can fail them.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "pc/append_file.h"
#include "pc/file_syscalls.h"

namespace vfs {

struct Station;

struct KeptName {
  std::string base;                         // MMDDNNNN
  std::unique_ptr<pc::AppendFile> journal;  // nothing when it could not be made
  int journal_error = 0;                    // errno then
};

// The folder RECORDS on the host, made when missing; nothing, with `refusal` saying why,
// when an entry of its name is no folder ("RECORDS is not a folder", a link to nothing
// too) or it cannot be made ("RECORDS: Permission denied").
std::optional<std::filesystem::path> kept_records_folder(Station& s, std::string& refusal);

// The next name of the calendar day after every entry of RECORDS named like one of that
// day's (whatever it is: a record, a journal, a folder, a link to nothing), whose
// journal did not exist yet; nothing, with `refusal` saying why, when RECORDS is not a
// folder or cannot be made, or the day's names are used up.
std::optional<KeptName> reserve_kept_name(Station& s, std::string& refusal,
                                          const pc::FileSyscalls& sys = pc::host_file_syscalls());

}  // namespace vfs
