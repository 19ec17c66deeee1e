// A text made to fit the console's status row. The row is one line (the keys line lies
// above it and the frame below), so a longer text is shortened, never cut within a word:
// it ends at the last whole word that leaves room for "...", which marks it shortened.
// The text screen's code page has no ellipsis glyph, so the mark is three full stops.
// Only a single word longer than the row is cut, as nothing else could show it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vfs {

inline constexpr std::string_view kShortenedMark = "...";

// `text` as it is when it fits `columns` characters; else shortened to fit them.
std::string fit_to_row(std::string_view text, std::size_t columns);

}  // namespace vfs
