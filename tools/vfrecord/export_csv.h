// CSV export: tidy data, one row per entry with the file and the header repeated, then
// the entry, its point's ring, quadrant and screen position (empty for grid records or a
// point outside the layout), and the hex of any bytes behind the entries. Floats are
// written so that they read back to the same bits (float_text.h).
#pragma once

#include <string>

#include "record_fields.h"

namespace vfrecord {

std::string csv_header();
std::string csv_rows(const std::string& file, const RecordFields& f);
// A CSV field, quoted when it holds a comma, a quote or a line end.
std::string csv_field(const std::string& text);

}  // namespace vfrecord
