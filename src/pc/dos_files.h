// DOS file services on the host file system. A DOS path (bytes) becomes a host path:
// "\" and "/" separate, a drive letter maps to a host directory (every drive maps to /
// unless told otherwise), a path starting with "\" is at the root of the current drive
// C, a relative path starts at the current directory, and every component is matched
// case-insensitively against the directory's entries.
//
// The directory search finds DOS 8.3 names: the pattern's name and extension are widened
// to 8 and 3 characters, "*" fills the rest of its part with "?", "?" matches any
// character or the padding, case is ignored. Only valid 8.3 names of ordinary files are
// visible (no directories, no dot files); results come in ascending order of their
// upper-case names and the find record carries the name in upper case. A search holds
// a bounded window of names, not the folder's listing (pc/dir_search.h).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/append_file.h"
#include "pc/dir_search.h"
#include "pc/dos_file.h"

namespace pc {

// The DOS find-file record: 21 reserved bytes (our search handle lives there), the
// attribute byte, time word, date word, file size, and the zero-terminated upper-case
// name at byte 30.
struct FindData {
  static constexpr std::size_t kSize = 43;
  static constexpr std::size_t kNameOffset = 30;
  std::array<uint8_t, kSize> bytes{};

  std::string name() const;  // the name at byte 30, up to its terminator
  uint8_t attribute() const { return bytes[21]; }
  uint32_t size() const;
};

// 8.3 pattern matching as the directory search does it (exposed for tests).
bool is_dos_83_name(std::string_view name);
bool dos_pattern_matches(std::string_view pattern, std::string_view name);

class DosFiles {
 public:
  explicit DosFiles(std::filesystem::path current_directory);

  void map_drive(char letter, std::filesystem::path host_root);
  const std::filesystem::path& current_directory() const { return cwd_; }

  // The host path of an existing entry, or nothing.
  std::optional<std::filesystem::path> resolve(std::string_view dos_path) const;
  // The host path for a new file: its folder must exist; the last component keeps an
  // existing entry's spelling, else it is taken as written.
  std::optional<std::filesystem::path> resolve_new(std::string_view dos_path) const;

  DosFilePtr open_text(std::string_view dos_path) const;
  DosFilePtr open_binary(std::string_view dos_path) const;  // reading only
  // Writes a new file whole or not at all (pc/whole_file.h); false when the name exists
  // or the file cannot be written completely, with errno saying why (EEXIST, ENOENT for
  // a folder that is not there, or the failed call's error).
  bool write_new(std::string_view dos_path, std::span<const std::byte> bytes) const;
  // A new file that grows by synced lines (pc/append_file.h); nothing when the name
  // exists or the file cannot be made (errno as for write_new).
  std::unique_ptr<AppendFile> create_appendable(std::string_view dos_path) const;
  // Makes a folder unless one of that name (in any case) is there; false when there is
  // none afterwards.
  bool make_directory(std::string_view dos_path) const;
  bool remove(std::string_view dos_path) const;

  // First and next step of a directory search; false when there is no (further) file.
  bool find_first(std::string_view pattern, FindData& data);
  bool find_next(FindData& data);
  // A search started at file number `index` (from 0) of its order, as if find_first and
  // `index` find_next steps had been made; costs scans of the folder, not steps.
  bool find_from(std::string_view pattern, uint32_t index, FindData& data);
  // How many files find_first and find_next would give.
  uint32_t count_matches(std::string_view pattern) const;

 private:
  struct Split {
    std::filesystem::path root;  // the drive's host directory
    std::filesystem::path base;
    std::vector<std::string> components;
  };
  Split split(std::string_view dos_path) const;
  DosFilePtr open_for_reading(std::string_view dos_path, DosFile::Mode mode) const;
  static std::optional<std::filesystem::path> find_entry(const std::filesystem::path& dir, const std::string& name);
  // Follows the components from a folder, each matched case-insensitively.
  // ".." at `root` stays at `root`.
  static std::optional<std::filesystem::path> walk(std::filesystem::path at, const std::filesystem::path& root,
                                                   const std::vector<std::string>& components);

  std::filesystem::path cwd_;
  std::map<char, std::filesystem::path> drives_;
  void keep_window_of(uint32_t search);
  // The folder and name pattern of a search pattern; nothing when there is no folder.
  std::optional<std::pair<std::filesystem::path, std::string>> search_place(std::string_view pattern) const;

  std::map<uint32_t, DirSearch> searches_;
  uint32_t next_search_ = 1;
  uint32_t window_owner_ = 0;
};

}  // namespace pc
