// Whether bytes are a well-formed record file, and why not: the header whole, the value
// count a whole number of entries that fits a slot, the length exactly what the count
// announces, every float finite, and each entry's point within the record's ring layout
// (or grid) and its level within the levels a test uses. Bytes longer than any record
// (a record file is read one byte past the largest) have "more than 2048" bytes. The one
// decision of what is a record: check reports it, every other command that reads
// records refuses a file it faults (a trial journal named among the records, say).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vfrecord {

// The levels a test draws from: 0 up to the largest level count a preset sets.
inline constexpr int kMaxLevel = 3;
// The grid of grid-kind records: columns 0 to 80, rows 0 to 24.
inline constexpr int kGridColumns = 81;
inline constexpr int kGridRows = 25;

// Nothing for a well-formed record; otherwise the first fault found, as one phrase.
std::optional<std::string> record_fault(std::string_view bytes);

}  // namespace vfrecord
