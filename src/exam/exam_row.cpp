#include "exam/exam_row.h"

#include <filesystem>

namespace vfs {

namespace {

std::string file_name(const std::string& file) { return std::filesystem::path(file).filename().string(); }

SubjectRow subject_row(const JournalSubject& s) { return {s.id, s.family_name, s.given_name, s.birth_date, s.note}; }

}  // namespace

std::optional<ExamRow> exam_row_from_journal(const ExamJournal& journal, const std::string& record_file,
                                             const std::string& journal_file) {
  if (!journal.header) return std::nullopt;
  const JournalHeader& h = *journal.header;
  ExamRow row;
  row.record = file_name(record_file);
  row.journal = file_name(journal_file);
  if (h.subject) {
    row.subject = subject_row(*h.subject);
    row.age_years = h.subject->age_years;
  }
  row.eye = h.eye;
  row.preset = h.preset;
  row.test_mode = h.test_mode;
  row.levels = h.levels;
  row.points = h.points;
  row.started = h.calendar_time;
  row.started_utc = h.utc_time;
  row.presentations = h.presentations;
  row.trials = static_cast<int64_t>(journal.trials.size());
  row.station_version = h.version;
  if (journal.end) {
    row.values = journal.end->values;
    row.end = journal.end->end;
    if (journal.end->duration_ns) row.duration_s = static_cast<double>(*journal.end->duration_ns) / 1e9;
  }
  return row;
}

}  // namespace vfs
