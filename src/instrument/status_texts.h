// The texts of the operator's status line and of the journal's reasons: what a test
// came to, why a record was not written, and what the recovery at start did. The status
// row holds kStatusColumns characters: a text that leads with a loss is made to fit it.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "instrument/instrument_state.h"
#include "instrument/kept_recovery.h"
#include "records/record_files.h"

namespace vfs {

// The width of the operator console's status row (inside the frame, less a blank at
// each side).
inline constexpr std::size_t kStatusColumns = 76;

// Why a write was refused or failed ("" for a written record).
std::string record_write_failure(const RecordWrite& write);

// One line on how the last test ended and where its record went. A test whose journal
// is incomplete is never said to be saved: the line leads with what the journal lost
// ("Journal incomplete: trials 19-30 lost (...); record RECORDS\12130001.OP4"), its
// reason shortened to fit the row, the trials never. An exam kept whole that the index of
// exams missed says so ("Index not updated: why; run vfrecord index"), the reason cut to
// fit the row.
std::string test_status(const KeptTest& kept);

// The trial numbers as ranges: "3,5-9,12".
std::string trial_ranges(std::span<const int64_t> trials);

// What the recovery at start did, in one line; empty when it did nothing.
std::string recovery_status(std::span<const RecoveredExam> done);

}  // namespace vfs
