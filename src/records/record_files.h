// Reading and writing record files, and the directory search step.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/dos_files.h"

namespace vfs {

struct Station;

struct RecordSlot;

// Reads the file at record_path into the current record. The bell and 1, the record
// left whole, for a file that cannot be opened, is shorter than its header and the cells
// it counts, or counts below zero (the count as a long: NaN and counts no long holds
// too), which would keep the previous record's header.
int16_t read_record(Station& s);
// Writes the current record to record_path as a new file; the bell and 1 on refusal.
int16_t write_record(Station& s);

// What a write of the current record came to, and why not.
enum class RecordWriteResult { written, empty, damaged_count, bad_name, exists, failed };
struct RecordWrite {
  RecordWriteResult result = RecordWriteResult::written;
  int error = 0;  // errno of a failed write
};
// write_record without the bell: the current record as a new file at the path the catalog
// chose (record_path, an 8.3 name), whole or not at all, never over a file.
RecordWrite write_current_record_to_chosen_file(Station& s);
// Why a record must not be written at all: empty, or with a count that is no count of
// cells (negative, too large, not a number), which only a damaged file gives and which
// would write a truncated or overlong file. Nothing for a record that may be written.
std::optional<RecordWrite> record_write_refusal(const RecordSlot& slot);
int16_t find_step(Station& s, std::string_view pattern, int16_t state, pc::FindData& data);

}  // namespace vfs
