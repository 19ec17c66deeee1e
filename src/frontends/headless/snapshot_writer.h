// Snapshots of the visible screen for the headless harness: text screens as JSON
// (mode, page, cursor, palette, 25 rows of text decoded to UTF-8 and 25 rows of
// attribute bytes in hex), graphics screens as indexed PNG files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "frontends/frontend.h"

namespace frontends {

std::string text_snapshot_json(const ScreenView& view);

// Remembers what was written last and numbers new snapshots from 0001.
class SnapshotWriter {
 public:
  explicit SnapshotWriter(std::filesystem::path dir) : dir_(std::move(dir)) {}
  // Writes a snapshot when the screen differs from the last one. False (with the file
  // named in error) when the file could not be written.
  bool update(const ScreenView& view, std::string& error);
  // The name ("0007") of the last snapshot written (empty before the first).
  const std::string& last_name() const { return last_name_; }

 private:
  std::filesystem::path dir_;
  std::vector<uint8_t> last_state_;
  std::string last_name_;
  int count_ = 0;
};

}  // namespace frontends
