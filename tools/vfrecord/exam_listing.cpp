/*
 * Gives the index's rows in three forms from one column list. kColumns pairs each heading with a
 * function that gives an exam's cell as text, or nothing when the index lacks it. The CSV and JSON
 * writers use all 17 columns in order, while the table picks seven of them by name. Subjects have
 * their own fixed five-column table.
 */
#include "exam_listing.h"

#include <charconv>
#include <optional>

#include "export_csv.h"
#include "pc/json_text.h"
#include "text_table.h"

namespace vfrecord {

namespace {

using vfs::ExamRow;

// The shortest text that reads back as the same double.
std::string real_text(double value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::optional<std::string> text_of(const std::optional<int64_t>& n) {
  return n ? std::optional(std::to_string(*n)) : std::nullopt;
}
std::optional<std::string> text_of(const std::optional<double>& n) {
  return n ? std::optional(real_text(*n)) : std::nullopt;
}
// An empty string counts as absent, so it shows as "-", an empty CSV field or a JSON null.
std::optional<std::string> text_of(const std::string& s) { return s.empty() ? std::nullopt : std::optional(s); }
std::optional<std::string> subject_id(const ExamRow& row) {
  return row.subject ? std::optional(row.subject->id) : std::nullopt;
}

// The columns of a listing, in order: the heading and the cell of an exam.
struct ExamColumn {
  const char* name;
  std::optional<std::string> (*cell)(const ExamRow&);
  // When this is true, the cell goes into JSON unquoted, so its text must already read as a JSON
  // number.
  bool number;  // a JSON number, not a string
};

const ExamColumn kColumns[] = {
    {"record", [](const ExamRow& r) { return text_of(r.record); }, false},
    {"journal", [](const ExamRow& r) { return text_of(r.journal); }, false},
    {"subject", subject_id, false},
    {"eye", [](const ExamRow& r) { return r.eye; }, false},
    {"age_years", [](const ExamRow& r) { return text_of(r.age_years); }, true},
    {"started", [](const ExamRow& r) { return text_of(r.started); }, false},
    {"started_utc", [](const ExamRow& r) { return text_of(r.started_utc); }, false},
    {"preset", [](const ExamRow& r) { return text_of(r.preset); }, true},
    {"test_mode", [](const ExamRow& r) { return text_of(r.test_mode); }, true},
    {"levels", [](const ExamRow& r) { return text_of(r.levels); }, true},
    {"points", [](const ExamRow& r) { return text_of(r.points); }, true},
    {"duration_s", [](const ExamRow& r) { return text_of(r.duration_s); }, true},
    {"presentations", [](const ExamRow& r) { return text_of(r.presentations); }, true},
    {"trials", [](const ExamRow& r) { return text_of(std::optional(r.trials)); }, true},
    {"values", [](const ExamRow& r) { return text_of(r.values); }, true},
    {"end", [](const ExamRow& r) { return r.end; }, false},
    {"station_version", [](const ExamRow& r) { return text_of(r.station_version); }, false},
};

// The table shows what finds an exam; CSV and JSON carry every column.
const char* const kTableColumns[] = {"started", "record", "subject", "eye", "preset", "duration_s", "end"};

// A name that is not in kColumns falls back to the first column, record.
const ExamColumn& column(const char* name) {
  for (const ExamColumn& c : kColumns)
    if (std::string_view(c.name) == name) return c;
  return kColumns[0];
}

}  // namespace

std::string exams_table(const std::vector<ExamRow>& rows) {
  std::vector<std::vector<std::string>> cells(1);
  for (const char* name : kTableColumns) cells[0].emplace_back(name);
  for (const ExamRow& row : rows) {
    cells.emplace_back();
    // A missing cell shows as "-".
    for (const char* name : kTableColumns) cells.back().push_back(column(name).cell(row).value_or("-"));
  }
  return text_table(cells);
}

std::string exams_csv(const std::vector<ExamRow>& rows) {
  std::string text;
  // The header line lists every column name, separated by commas.
  for (const ExamColumn& c : kColumns) text += (text.empty() ? "" : ",") + std::string(c.name);
  text += "\n";
  for (const ExamRow& row : rows) {
    std::string line;
    for (const ExamColumn& c : kColumns) {
      // Every cell but the first gets a comma before it. Each cell passes through csv_text_cell,
      // and a missing one is an empty field.
      if (&c != &kColumns[0]) line += ",";
      line += csv_text_cell(c.cell(row).value_or(""));
    }
    text += line + "\n";
  }
  return text;
}

std::string exams_json(const std::vector<ExamRow>& rows) {
  pc::JsonArray list = pc::JsonArray::one_per_line({}, "  ");
  for (const ExamRow& row : rows) {
    pc::JsonObject object;
    for (const ExamColumn& c : kColumns) {
      const auto cell = c.cell(row);
      // An absent cell becomes null, a number cell goes in unquoted, and any other cell becomes a
      // JSON string.
      if (!cell) {
        object.null(c.name);
      } else if (c.number) {
        object.raw(c.name, *cell);
      } else {
        object.string(c.name, *cell);
      }
    }
    // The object's text goes in raw, so it is not quoted a second time.
    list.raw(object.str());
  }
  return list.str() + "\n";
}

std::string subjects_table(const std::vector<vfs::SubjectSummary>& subjects) {
  std::vector<std::vector<std::string>> cells = {{"subject", "family_name", "given_name", "exams", "last_exam"}};
  for (const vfs::SubjectSummary& s : subjects) {
    cells.push_back({s.subject.id, s.subject.family_name.value_or("-"), s.subject.given_name.value_or("-"),
                     std::to_string(s.exams), s.last_started.empty() ? "-" : s.last_started.substr(0, 10)});
  }
  return text_table(cells);
}

}  // namespace vfrecord
