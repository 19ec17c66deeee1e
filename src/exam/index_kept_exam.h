// The station's one step into the index of exams, right after a test's record and
// journal are kept: the journal just written is read back and its row (exam_row.h) put
// into RECORDS/exams.sqlite, so the index holds exactly what a rebuild from the journals
// would. The exam's files are already whole when this runs and are only read; a failure
// (no index can be made, a damaged one, a lock held past the busy time-out) is returned
// as a reason, never thrown, and the next `vfrecord index` repairs it.
#pragma once

#include <filesystem>
#include <string>

namespace vfs {

// Empty when the exam is in the index; else why not.
std::string index_kept_exam(const std::filesystem::path& records_dir, const std::string& record_file,
                            const std::filesystem::path& journal_file);

}  // namespace vfs
