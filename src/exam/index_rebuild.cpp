#include "exam/index_rebuild.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "exam/exam_index.h"
#include "exam/journal_reader.h"

namespace vfs {

namespace {

namespace fs = std::filesystem;

constexpr const char* kJournalSuffix = ".jsonl";
// The files SQLite keeps beside a database while it is open or after a crash.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

std::vector<fs::path> journals_in(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
    if (e.is_regular_file() && e.path().extension() == kJournalSuffix) out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

void remove_with_side_files(const fs::path& file, const pc::FileSyscalls& sys) {
  sys.unlink(file.c_str());
  for (const char* side : kSideFiles) sys.unlink((file.string() + side).c_str());
}

bool sync_file(const fs::path& file, const pc::FileSyscalls& sys) {
  const int fd = sys.open(file.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool synced = sys.fsync(fd) == 0;
  return sys.close(fd) == 0 && synced;
}

// Closing the last connection to the old index moves its log into it and removes the
// log; a log left beside a file renamed over it would be read into the new one. A
// damaged old index cannot be opened: its log goes with it.
void retire_old_index(const fs::path& index, const pc::FileSyscalls& sys) {
  if (!fs::exists(index)) return;
  try {
    ExamIndex old(index, false);
  } catch (const SqliteError&) {
  }
  sys.unlink((index.string() + "-wal").c_str());
  sys.unlink((index.string() + "-shm").c_str());
}

std::string errno_text() { return std::strerror(errno); }

}  // namespace

IndexRebuild rebuild_exam_index(const fs::path& records_dir, const pc::FileSyscalls& sys) {
  IndexRebuild done;
  std::vector<ExamRow> rows;
  std::vector<fs::path> journals;
  try {
    journals = journals_in(records_dir);
  } catch (const fs::filesystem_error& e) {
    done.failure = "cannot list the folder: " + e.code().message();
    return done;
  }
  for (const fs::path& file : journals) {
    const auto journal = read_journal_file(file);
    const std::string name = file.filename().string();
    if (journal && !is_exam(*journal)) continue;  // as the station, which indexes none
    auto row = journal ? exam_row_from_journal(*journal, record_file_of(*journal, name), name) : std::nullopt;
    if (row) {
      rows.push_back(std::move(*row));
    } else {
      done.passed_over.push_back({name, journal ? journal->damage : "cannot be read"});
    }
  }

  const fs::path index = records_dir / kExamIndexFile;
  const fs::path rebuilt = records_dir / kIndexRebuildFile;
  remove_with_side_files(rebuilt, sys);
  try {
    ExamIndex fresh(rebuilt);
    fresh.upsert_all(rows);
  } catch (const SqliteError& e) {
    remove_with_side_files(rebuilt, sys);
    done.failure = e.what();
    return done;
  }
  if (!sync_file(rebuilt, sys)) {
    done.failure = "cannot sync the new index: " + errno_text();
    remove_with_side_files(rebuilt, sys);
    return done;
  }
  retire_old_index(index, sys);
  if (sys.rename(rebuilt.c_str(), index.c_str()) != 0) {
    done.failure = "cannot put the new index in place: " + errno_text();
    remove_with_side_files(rebuilt, sys);
    return done;
  }
  done.exams = rows.size();
  // The new index is in place; a failed sync of the folder only leaves its name less
  // sure to survive a crash, which the next rebuild repairs.
  if (!pc::sync_directory(sys, records_dir)) done.failure = "cannot sync the folder: " + errno_text();
  return done;
}

}  // namespace vfs
