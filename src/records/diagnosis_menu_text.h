// The text of "dia_menu.ini" as the diagnosis menu holds it: titles and group
// directories as zero-terminated strings one after another in the DiagnosisTexts
// storage.
#pragma once

#include <string_view>
#include <vector>

namespace vfs {

struct Station;

struct DiagnosisMenuText {
  int paren_count = 0;                    // "(" characters in the file: centres the list
  std::vector<std::string_view> strings;  // title 1, directory 1, title 2, ... (views into the storage)

  int entry_count(int limit) const;
  std::string_view title(int entry) const { return string_at(2 * entry); }
  std::string_view directory(int entry) const { return string_at(2 * entry + 1); }
  std::string_view string_at(int index) const;
};

// Clears the storage and, when "dia_menu.ini" opens, fills it: line ends are skipped,
// "(" and ")" end a string, at most 2046 characters are kept. Nothing when the file is
// missing.
bool read_diagnosis_menu_text(Station& s, DiagnosisMenuText& menu);

}  // namespace vfs
