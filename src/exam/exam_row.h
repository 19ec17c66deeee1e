// One exam as the index of exams holds it, taken from its trial journal alone: the files
// are the truth, so every column here can be rebuilt from the journal (exam_index.h).
// Records and journals are named by their file names within RECORDS, never by a path.
// The reliability counts are the index's room for what a later reading adds; a journal
// gives none of them yet, so they stay nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "exam/journal_reader.h"

namespace vfs {

// Whom an exam examined: what the subjects table holds of them.
struct SubjectRow {
  std::string id;
  std::optional<std::string> family_name;
  std::optional<std::string> given_name;
  std::optional<std::string> birth_date;
  std::optional<std::string> note;

  bool operator==(const SubjectRow&) const = default;
};

struct ExamRow {
  std::string record;   // "12130001.OP4": the key, whether or not the test left a record
  std::string journal;  // "12130001.jsonl"
  std::optional<SubjectRow> subject;
  std::optional<std::string> eye;  // "right", "left", "both"
  std::optional<int64_t> age_years;
  std::optional<int64_t> preset;
  std::optional<int64_t> test_mode;
  std::optional<int64_t> levels;
  std::optional<int64_t> points;
  std::string started;      // ISO 8601 local time with its offset; empty: not known
  std::string started_utc;  // ISO 8601 UTC; empty in older journals (then ordered by `started`)
  std::optional<double> duration_s;
  std::optional<int64_t> presentations;
  int64_t trials = 0;
  std::optional<int64_t> values;  // nothing: the test never ended
  std::optional<std::string> end;
  std::string station_version;
  std::optional<int64_t> false_positives;
  std::optional<int64_t> false_negatives;
  std::optional<int64_t> fixation_losses;

  bool operator==(const ExamRow&) const = default;
};

// The record file an exam's journal belongs to: the name its first line says the record
// was to take, else the journal's own name with the record's extension.
std::string record_file_of(const ExamJournal& journal, const std::string& journal_file);

// Whether the journal is of an exam: an operator's test. The tour's demonstrations
// (`"full_length":false`) are anonymous and stay out of the index.
bool is_exam(const ExamJournal& journal);

// The row of the exam whose journal this is; nothing for a text that has no journal's
// first line. `record_file` and `journal_file` may be host or DOS paths: only their
// names are kept.
std::optional<ExamRow> exam_row_from_journal(const ExamJournal& journal, const std::string& record_file,
                                             const std::string& journal_file);

}  // namespace vfs
