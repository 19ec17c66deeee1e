// JSON export: one object per record with the file, every header field, the hex of any
// bytes behind the entries ("trailing") and the entries, each with its point's ring,
// quadrant and screen position (null where there is none). Finite floats are JSON
// numbers that read back to the same bits; others are strings of their bits.
#pragma once

#include <string>

#include "record_fields.h"

namespace vfrecord {

std::string json_record(const std::string& file, const RecordFields& f);
// A JSON string literal of the text (bytes above 0x7f as \u00xx, so any name survives).
std::string json_string(const std::string& text);

}  // namespace vfrecord
