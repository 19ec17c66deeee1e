// The one reader of description lines (diagnost.ini) into the DiagnosisTexts, for both of
// its callers: start-up's loader and the diagnosis menu's group reload (diagnosis_lines.h).
#pragma once

#include "pc/dos_file.h"
#include "records/record_slot.h"

namespace vfs {

// What a caller keeps of the line ends: start-up replaces the line end that closes a line
// with a zero and marks the end of the table with an empty line; the group reload keeps
// each line end as the last character of its line, and its zeroed storage ends the table.
enum class DiagnosisLineEnds { zeroed_with_end_mark, kept };

// Lines 56 bytes apart. A line end, or a line end and one empty line, closes a line and
// the next character starts the next; of three line ends the third starts the next line.
// The line ending the file keeps its line end. Every stored character is followed by a
// zero. Reading stops at the end of the file, after a character stored 2046 bytes or
// more into the table, or before a line that would start outside the slot (line 37).
void read_diagnosis_texts(pc::DosFile& f, RecordSlot& table,
                          DiagnosisLineEnds line_ends = DiagnosisLineEnds::zeroed_with_end_mark);

}  // namespace vfs
