// The test action as the station runs it, in the tour and for the operator alike:
// run_test, with a trial journal written as the trials end, and the record of a kept
// test that ended with entries written at once as a new file in RECORDS, before anything
// can replace the current record. An operator's test is always kept, and is refused
// before it starts when it could not be (instrument/test_reservation.h: the bell and the
// reason, nothing run); the tour's only once somebody answered a trial
// (instrument/keep_rule.h), and one nobody answered leaves nothing in RECORDS. A failed
// write, of the record or of a journal line, rings the bell; an earlier file is never
// touched. The files' system calls go through `sys`, so that tests can fail them.
#pragma once

#include <cstdint>
#include <optional>

#include "exam/subject.h"
#include "instrument/instrument_state.h"
#include "pc/file_syscalls.h"

namespace vfs {

struct Station;

// Runs one test and keeps it; `kept` tells what it left, also when a stop request ends
// the test (which then goes on to the caller). `who` goes into the journal of a
// full-length (operator's) test; a demonstration's journal names nobody.
int16_t run_and_keep_test(Station& s, KeptTest& kept, const pc::FileSyscalls& sys = pc::host_file_syscalls(),
                          std::optional<SubjectAndEye> who = std::nullopt);

}  // namespace vfs
