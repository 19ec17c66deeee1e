// Start-up's loader of the description lines (diagnost.ini) into the DiagnosisTexts.
// The diagnosis menu reloads a group's lines with its own rules (diagnosis_lines.h).
#pragma once

#include "pc/dos_file.h"
#include "records/record_slot.h"

namespace vfs {

// Description lines, 56 bytes apart, ended by an empty line; no line starts outside
// the slot.
void read_diagnosis_texts(pc::DosFile& f, RecordSlot& table);

}  // namespace vfs
