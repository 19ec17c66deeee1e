// The kept record of an exam: the current record written, once a test has ended, as a
// new record file under a DOS path (RECORDS\MMDDNNNN.OP4), whole or absent, never over a
// file. Empty and damaged records are refused as the catalog's write refuses them.
#pragma once

#include <string_view>

#include "pc/file_syscalls.h"
#include "records/record_files.h"

namespace vfs {

struct Station;

RecordWrite write_current_record_as_new_file(Station& s, std::string_view dos_path,
                                             const pc::FileSyscalls& sys = pc::host_file_syscalls());

}  // namespace vfs
