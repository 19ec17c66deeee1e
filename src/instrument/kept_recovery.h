// The recovery at start: before the tour or the console, the station completes in
// RECORDS what a station killed part-way left there (exam/recovery.h decides what):
// records written from their journals or taken from an unfinished save, journals ended
// with "recovered", empty journals and broken temporaries removed. Each exam it touched
// gives one line saying what was done, without personal data. The files' system calls go
// through `sys`, so that tests can fail them.
#pragma once

#include <string>
#include <vector>

#include "pc/file_syscalls.h"

namespace vfs {

struct Station;

struct RecoveredExam {
  std::string said;               // "recovered RECORDS\12130003.OP4 (47 entries) from its journal"
  bool record_recovered = false;  // a record was made
};

// Completes what RECORDS holds of killed tests; what was done, one exam a line.
std::vector<RecoveredExam> recover_kept_tests(Station& s, const pc::FileSyscalls& sys = pc::host_file_syscalls());

}  // namespace vfs
