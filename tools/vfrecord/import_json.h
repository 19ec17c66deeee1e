// The record that a JSON text of `export` describes: the one object (or an array of
// exactly one) with every header field, the entries' time, value, point and level, and
// the trailing bytes; the ring, quadrant and position of an entry are derived data and
// are not read. Floats given as numbers must read exactly; bits as "0x" strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "record_fields.h"

namespace vfrecord {

// Nothing, with a one-line reason in error, when the text is not such a record.
std::optional<RecordFields> record_from_json(std::string_view text, std::string& error);

}  // namespace vfrecord
