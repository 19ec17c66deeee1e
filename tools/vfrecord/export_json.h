// JSON export: one object per record with the file, every header field, the hex of any
// bytes behind the entries ("trailing") and the entries, one a line, each with its
// point's ring, quadrant and screen position (null where there is none). Finite floats
// are JSON numbers that read back to the same bits; others are strings of their bits.
// Names are raw code-page bytes: every byte outside printable ASCII is written as \u00xx
// (kExportJsonStyle), so that any name survives.
#pragma once

#include <string>

#include "pc/json_text.h"
#include "record_fields.h"

namespace vfrecord {

inline constexpr pc::JsonStyle kExportJsonStyle{.spaced = true, .printable_ascii_only = true};

std::string json_record(const std::string& file, const RecordFields& f);
// The array that holds the records: one a line.
pc::JsonArray json_record_list();

}  // namespace vfrecord
