// Why a test left no record file although it ran: the journal's last line says so in
// "why" beside "record":null, so that a reader years later knows that nothing was lost
// (a record is written only for a test that stored an entry) and what ended the test.
// A record that could not be written says its own failure instead.
#pragma once

#include <string>

#include "stimulus/stimulus_state.h"

namespace vfs {

// For a test that ended with no entry in its record; `full_length` an operator's test
// (else the tour's demonstration).
std::string why_no_record(TestEnd end, bool full_length);

}  // namespace vfs
