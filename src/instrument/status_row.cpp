#include "instrument/status_row.h"

namespace vfs {

namespace {

// A word's end may carry a mark that reads badly before the ellipsis (", ; :") and a
// blank; both go.
std::string_view without_trailing_marks(std::string_view kept) {
  while (!kept.empty() && (kept.back() == ' ' || kept.back() == ',' || kept.back() == ';' || kept.back() == ':'))
    kept.remove_suffix(1);
  return kept;
}

}  // namespace

std::string fit_to_row(std::string_view text, std::size_t columns) {
  if (text.size() <= columns) return std::string(text);
  if (columns <= kShortenedMark.size()) return std::string(kShortenedMark.substr(0, columns));
  const std::size_t room = columns - kShortenedMark.size();
  // The last blank at or before `room`: the words before it fit with the mark.
  std::size_t cut = room;
  while (cut > 0 && text[cut] != ' ') --cut;
  std::string_view kept = cut > 0 ? without_trailing_marks(text.substr(0, cut)) : std::string_view{};
  if (kept.empty()) kept = text.substr(0, room);  // one word longer than the row
  return std::string(kept) + std::string(kShortenedMark);
}

}  // namespace vfs
