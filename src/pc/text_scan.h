// Formatted reading from a DOS file, as the C library's "%d" and "%f" conversions and
// fgets do it: leading white space (blanks, tabs, line ends) is skipped, a number is
// read as far as it goes, and the first character that does not belong to it stays
// unread. A token that is not a number consumes nothing but its first character's
// look-ahead, which is put back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pc/dos_file.h"

namespace pc {

enum class Scan { ok, no_match, end_of_file };

// Integers wrap to the target width, as the 16-bit conversion did.
Scan scan_int16(DosFile& f, int16_t& out);
Scan scan_int32(DosFile& f, int32_t& out);
Scan scan_float(DosFile& f, float& out);
// A line of at most max_chars - 1 characters including its line feed (fgets).
// Nothing at the end of the file.
std::optional<std::string> read_line(DosFile& f, std::size_t max_chars);

}  // namespace pc
