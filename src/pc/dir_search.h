// One directory search in progress: the ordinary files of a folder whose names match an
// 8.3 pattern, in ascending order of their upper-case names (host spelling breaks ties).
// It never holds the whole listing: it remembers the last name it gave and keeps a
// bounded window of the names after it, chosen by a scan of the folder that keeps only
// the smallest few; when the window runs out, the next scan takes a larger one, up to
// kMaxWindow. A cost of one folder scan per window, and memory of one window at most.
// The folder is read as it is at each scan, so files that appear or vanish during a
// search are seen or missed as a live folder would show them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pc {

class DirSearch {
 public:
  static constexpr std::size_t kFirstWindow = 64;
  static constexpr std::size_t kMaxWindow = 4096;

  // `pattern` as the DOS search takes it ("*.OP?"); the folder must exist.
  DirSearch(std::filesystem::path dir, std::string_view pattern);

  // The host name of file number `index` (from 0) in order, or nothing past the last.
  // Going on from the last one given is cheap; going back starts over.
  std::optional<std::string> file(uint32_t index);
  const std::filesystem::path& dir() const { return dir_; }
  // The number of files the search finds, by one scan that keeps none of them.
  static uint32_t count(const std::filesystem::path& dir, std::string_view pattern);
  // Releases the window; the search goes on from where it stood at the next scan.
  void drop_window();

 private:
  struct Entry {
    std::string key;  // upper-case name, a 0 byte, the host name: the order of the search
    std::string name;
  };
  bool refill();

  std::filesystem::path dir_;
  std::string widened_pattern_;
  std::string last_key_;  // the key of the last file given; empty before the first
  uint32_t given_ = 0;    // files given so far
  std::size_t next_window_ = kFirstWindow;
  std::vector<Entry> window_;  // ascending, the next files from window_at_ on
  std::size_t window_at_ = 0;
  bool exhausted_ = false;
};

// "*.op?" as the search compares it: name and extension widened to 8 and 3 characters,
// "*" filling its part with "?", upper case.
std::string widened_dos_pattern(std::string_view pattern);
bool widened_pattern_matches(const std::string& widened_pattern, std::string_view name);

}  // namespace pc
