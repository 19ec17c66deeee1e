// The index of exams: RECORDS/exams.sqlite, a SQLite file of one row per exam and one per
// subject, written from the journals (exam_row.h) so that it can always be rebuilt from
// them (index_rebuild.h). It is created readable and writable by its owner only, kept in
// write-ahead-log mode with full synchronous commits, and waits up to kBusyWait for
// another station sharing the folder instead of failing. Its layout is numbered in
// SQLite's user_version; a file of a newer layout is refused.
//
// Every failure (a file that is no index, a full disk, a lock held too long) throws
// SqliteError; an exam's files never depend on the index.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exam/exam_row.h"
#include "exam/sqlite_db.h"

namespace vfs {

inline constexpr std::string_view kExamIndexFile = "exams.sqlite";
inline constexpr int64_t kExamIndexLayout = 1;
inline constexpr std::chrono::milliseconds kBusyWait{5000};

struct ExamFilter {
  std::optional<std::string> subject;
  std::optional<std::string> eye;
};

// A subject with the number of their exams and when the newest began (as `started`).
struct SubjectSummary {
  SubjectRow subject;
  int64_t exams = 0;
  std::string last_started;
};

class ExamIndex {
 public:
  // Opens the index file, creating it (mode 0600) when `create` and it is missing.
  explicit ExamIndex(const std::filesystem::path& file, bool create = true);

  // Puts the exam in (replacing the row of the same record) with its subject, in one
  // transaction. A subject's names are those of their newest exam's journal, so the
  // order rows come in does not change the index.
  void upsert(const ExamRow& row);
  // Many exams in one transaction (a rebuild).
  void upsert_all(const std::vector<ExamRow>& rows);

  // The exams that pass the filter, newest first.
  std::vector<ExamRow> exams(const ExamFilter& filter = {});
  // Every subject, by id.
  std::vector<SubjectSummary> subjects();
  std::optional<SubjectRow> subject(std::string_view id);

 private:
  void put(const ExamRow& row);

  SqliteDb db_;
};

}  // namespace vfs
