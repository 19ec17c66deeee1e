// The check an operator's test passes at F3, before anything is shown to the subject:
// that it can be kept. RECORDS must be a folder (made when missing) with room for the
// test's record and journal (instrument/keep_room.h), and the test's name must be
// reserved there with its journal created; otherwise the test is refused with the
// failing call's reason ("RECORDS is not a folder", "RECORDS: Permission denied",
// "RECORDS: No space left on device (the test needs 676 KB)"), and nothing of it is left
// in RECORDS. Free space that the file system does not report is no reason to refuse:
// the journal then says what was lost, as it does for a disk that fills during a test.
// The system calls go through `sys`, so that tests can fail them.
#pragma once

#include <optional>
#include <string>

#include "instrument/kept_files.h"
#include "pc/file_syscalls.h"

namespace vfs {

struct Station;

struct TestReservation {
  std::optional<KeptName> name;  // with its journal created
  std::string refusal;           // why not, when there is no name
};

// For a test of `trials` trials (stimulus/test_duration.h).
TestReservation reserve_before_test(Station& s, int32_t trials, const pc::FileSyscalls& sys);

}  // namespace vfs
