/*
 * Lays out rows of text as a left-aligned table, counting widths in UTF-8 code points rather than
 * bytes.
 */
#include "text_table.h"

#include <algorithm>

namespace vfrecord {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "Ж", two bytes, counts as
// one.
std::size_t characters(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

}  // namespace

std::string text_table(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    // Rows may differ in length; the widths grow to cover the longest row.
    widths.resize(std::max(widths.size(), row.size()));
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], characters(row[i]));
  }
  std::string text;
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) line += "  ";
      line += row[i];
      // The last cell of a row is never padded, so lines carry no trailing spaces.
      if (i + 1 < row.size()) line.append(widths[i] - characters(row[i]), ' ');
    }
    text += line + "\n";
  }
  return text;
}

}  // namespace vfrecord
