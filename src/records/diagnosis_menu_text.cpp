/*
 * Reads dia_menu.ini into the DiagnosisTexts storage, with "(" and ")" turned into terminators,
 * then splits the storage into the views held in menu.strings. title and directory pick even and
 * odd strings. The views point into the slot, so they are only valid while the slot is not
 * refilled.
 */
#include "records/diagnosis_menu_text.h"

#include <algorithm>

#include "records/diagnosis_layout.h"
#include "station.h"

namespace vfs {

int DiagnosisMenuText::entry_count(int limit) const {
  // Strings are paired with rounding up. For example, 5 strings give 3 entries, and the third has
  // an empty directory, because string_at returns an empty view past the end.
  return std::min(limit, static_cast<int>((strings.size() + 1) / 2));
}

std::string_view DiagnosisMenuText::string_at(int index) const {
  if (index < 0 || index >= static_cast<int>(strings.size())) return {};
  return strings[static_cast<std::size_t>(index)];
}

bool read_diagnosis_menu_text(Station& s, DiagnosisMenuText& menu) {
  auto& storage = s.records.diagnosis_texts().bytes;
  std::fill_n(storage.begin(), kDiagnosisTextBytes, uint8_t{0});
  menu = DiagnosisMenuText{};
  pc::DosFilePtr file = s.pc.dos().open_text("dia_menu.ini");
  if (!file) return false;
  std::size_t stored = 0;
  while (stored < kDiagnosisTextBytes) {
    int c = file->getc();
    if (c < 0) break;
    if (c == '\r' || c == '\n') continue;
    if (c == '(') ++menu.paren_count;
    // For example, "Title(dir)" is stored as "Title", zero, "dir", zero.
    storage[stored++] = (c == '(' || c == ')') ? 0 : static_cast<uint8_t>(c);
  }
  // Since stored is at most 2046, this terminator lands at or before byte 2046, outside the text
  // area.
  storage[stored] = 0;
  file->close();

  const char* text = reinterpret_cast<const char*>(storage.data());
  std::size_t at = 0;
  while (at < stored) {
    std::size_t end = at;
    while (end < stored && storage[end] != 0) ++end;
    menu.strings.emplace_back(text + at, end - at);
    // Back-to-back zeros, as in ")(", give empty strings, which shift the title/directory pairing.
    at = end + 1;
  }
  return true;
}

}  // namespace vfs
