/*
 * Turns a parsed journal into the row the index keeps, reducing host or DOS paths to bare file
 * names. record_file_of picks the record's name from the journal's header or from the journal's
 * own name, is_exam keeps demonstrations out, and exam_row_from_journal copies the header's fields
 * and the end line's totals.
 */
#include "exam/exam_row.h"

namespace vfs {

namespace {

// The name after the last separator: a host path's slash or a DOS path's backslash.
std::string file_name(const std::string& file) {
  // Both separators are searched, so "C:\RECORDS\12130001.OP4" and "RECORDS/12130001.OP4" both
  // give "12130001.OP4".
  const std::size_t cut = file.find_last_of("/\\");
  return cut == std::string::npos ? file : file.substr(cut + 1);
}

SubjectRow subject_row(const JournalSubject& s) { return {s.id, s.family_name, s.given_name, s.birth_date, s.note}; }

}  // namespace

std::string record_file_of(const ExamJournal& journal, const std::string& journal_file) {
  if (journal.header && !journal.header->record.empty()) return file_name(journal.header->record);
  const std::string name = file_name(journal_file);
  // "12130001.jsonl" gives "12130001.OP4". For a name with no dot, rfind gives npos and the whole
  // name is kept before the extension.
  return name.substr(0, name.rfind('.')) + ".OP4";
}

bool is_exam(const ExamJournal& journal) {
  // Only a header whose full_length is explicitly false rules the journal out; a missing header or
  // a missing member counts as an exam.
  return !(journal.header && journal.header->full_length == std::optional<bool>(false));
}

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
  // Counts every trial line, including those that stored no value.
  row.trials = static_cast<int64_t>(journal.trials.size());
  row.station_version = h.version;
  if (journal.end) {
    row.values = journal.end->values;
    row.end = journal.end->end;
    // Nanoseconds become seconds: 90000000000 gives 90.0. Without an end line, duration, values
    // and end stay nothing.
    if (journal.end->duration_ns) row.duration_s = static_cast<double>(*journal.end->duration_ns) / 1e9;
  }
  return row;
}

}  // namespace vfs
