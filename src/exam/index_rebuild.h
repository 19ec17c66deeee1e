// Rebuilding the index of exams from the journals in RECORDS, so that a lost or damaged
// index loses nothing: every journal's row (exam_row.h) goes into a new index file beside
// the old one, which is synced and renamed over it. Killed or failed at any step, the
// folder holds the old index or the whole new one, and the exams' own files are only
// read. One rebuild of a folder at a time: a new rebuild first removes what a killed one
// left of its file.
//
// The system calls around the SQLite file (its sync, the rename, the directory's sync)
// go through a table so that tests can fail or kill each in turn.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "pc/file_syscalls.h"

namespace vfs {

inline constexpr std::string_view kIndexRebuildFile = "exams.sqlite.rebuild";

// A journal left out of the index, and why.
struct PassedOver {
  std::string file;
  std::string why;
  bool operator==(const PassedOver&) const = default;
};

struct IndexRebuild {
  std::size_t exams = 0;
  std::vector<PassedOver> passed_over;
  std::string failure;  // why the index was not replaced; empty: it was
};

IndexRebuild rebuild_exam_index(const std::filesystem::path& records_dir,
                                const pc::FileSyscalls& sys = pc::host_file_syscalls());

}  // namespace vfs
