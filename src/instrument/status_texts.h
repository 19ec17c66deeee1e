// The texts of the operator's status line and of the journal's reasons: what a test
// came to, and why a record was not written.
#pragma once

#include <string>

#include "instrument/instrument_state.h"
#include "records/record_files.h"

namespace vfs {

// Why a write was refused or failed ("" for a written record).
std::string record_write_failure(const RecordWrite& write);

// One line on how the last test ended, where its record went and, when its journal
// stopped being written, why.
std::string test_status(const KeptTest& kept);

}  // namespace vfs
