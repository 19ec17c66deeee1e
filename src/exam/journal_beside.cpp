/*
 * Finds an exam's journal beside its record. It tries the exact ".jsonl" name first, then scans
 * the folder for a name with the record's base and that extension in any letter case, taking the
 * first such name in sorting order.
 */
#include "exam/journal_beside.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace vfs {

namespace fs = std::filesystem;

namespace {

// tolower is given the chars cast to unsigned char, because passing a negative char value to it is
// undefined.
bool same_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The base name of a file name: all before its last dot (all of it without one).
std::string_view base_of(std::string_view name) { return name.substr(0, name.rfind('.')); }

}  // namespace

// The base is compared exactly and only the extension ignores case: for "12130001.OP4",
// "12130001.JSONL" matches, but "12130001.jsonl.bak" and "12130001.jsonl" under another base do
// not.
bool is_journal_name_of(std::string_view record_name, std::string_view name) {
  const std::string_view base = base_of(record_name);
  return name.size() == base.size() + kJournalExtension.size() && name.substr(0, base.size()) == base &&
         same_ignoring_case(name.substr(base.size()), kJournalExtension);
}

std::optional<fs::path> journal_beside(const fs::path& record) {
  const std::string record_name = record.filename().string();
  std::error_code ec;
  // The exact spelling is checked without listing the folder, and when it exists it is taken even
  // if other spellings are there too.
  const fs::path own = record.parent_path() / (std::string(base_of(record_name)) + std::string(kJournalExtension));
  if (fs::is_regular_file(own, ec)) return own;
  // A bare file name has an empty parent; "." lists the current folder in its place.
  const fs::path folder = record.parent_path().empty() ? fs::path(".") : record.parent_path();
  std::optional<fs::path> first;
  // With the error_code forms, a folder that cannot be listed or read further ends the scan,
  // leaving whatever was found so far.
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!is_journal_name_of(record_name, name) || !it->is_regular_file(ec)) continue;
    // Keeps the smallest matching name. The path is built from record's own parent, so it is
    // relative exactly when the record's path is.
    if (!first || name < first->filename().string()) first = record.parent_path() / name;
  }
  return first;
}

}  // namespace vfs
