// Rows of cells as a table for people to read: each column as wide as its widest cell
// (counted in characters of UTF-8, so Cyrillic names line up), two spaces between
// columns, no trailing spaces; the first row is the heading.
#pragma once

#include <string>
#include <vector>

namespace vfrecord {

std::string text_table(const std::vector<std::vector<std::string>>& rows);

}  // namespace vfrecord
