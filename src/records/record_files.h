// Reading and writing record files, and the directory search step.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/dos_files.h"

namespace vfs {

struct Station;

int16_t read_record(Station& s);
// Writes the current record to record_path as a new file; the bell and 1 on refusal.
int16_t write_record(Station& s);

// What a write of the current record came to, and why not.
enum class RecordWriteResult { written, empty, damaged_count, bad_name, exists, failed };
struct RecordWrite {
  RecordWriteResult result = RecordWriteResult::written;
  int error = 0;  // errno of a failed write
};
// write_record without the bell.
RecordWrite write_record_file(Station& s);
// Writes the current record as a new file at `path` (any name the host allows), whole or
// not at all, never over a file; refuses an empty or damaged record as write_record does.
RecordWrite write_record_as(Station& s, std::string_view path);
int16_t find_step(Station& s, std::string_view pattern, int16_t state, pc::FindData& data);

}  // namespace vfs
