/*
 * Runs the exams and subjects commands over the exam index of a records folder. Each one opens the
 * index with open_index and returns 1 when that fails, then queries it. An SQLite error during the
 * query is reported with the index file's path and gives status 1. The listing is written to out
 * only after the query succeeds, so a failed query prints nothing there.
 */
#include "command_line.h"
#include "commands.h"
#include "exam_listing.h"
#include "index_folder.h"
#include "shown_in_message.h"

namespace vfrecord {

namespace {

int run_exams(const CommandLine& line, std::ostream& out, std::ostream& err) {
  auto index = open_index(line, err);
  if (!index) return 1;
  // Neither option has a default, so each is nothing unless it was given.
  const vfs::ExamFilter filter{line.value("--subject"), line.value("--eye")};
  std::vector<vfs::ExamRow> rows;
  try {
    rows = index->exams(filter);
  } catch (const vfs::SqliteError& e) {
    err << "vfrecord exams: " << shown_in_message(records_folder(line) / vfs::kExamIndexFile) << ": "
        << shown_in_message(std::string_view(e.what())) << "\n";
    return 1;
  }
  // --format always has a value here: its row gives the default "table", and the parser lets only
  // table, csv and json through.
  const std::string format = *line.value("--format");
  out << (format == "csv" ? exams_csv(rows) : format == "json" ? exams_json(rows) : exams_table(rows));
  return 0;
}

int run_subjects(const CommandLine& line, std::ostream& out, std::ostream& err) {
  auto index = open_index(line, err);
  if (!index) return 1;
  try {
    out << subjects_table(index->subjects());
  } catch (const vfs::SqliteError& e) {
    err << "vfrecord subjects: " << shown_in_message(records_folder(line) / vfs::kExamIndexFile) << ": "
        << shown_in_message(std::string_view(e.what())) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

CommandRow exams_command() {
  return {"exams",
          {"[DIR]", 0, 1, "one folder at most"},
          "list the exams of the index, newest first",
          "Lists the exams in DIR/exams.sqlite (DIR: RECORDS of the current directory), newest\n"
          "first, those of one subject or one eye where asked. The table shows when each began,\n"
          "its record, subject, eye, preset, length and how it ended; CSV and JSON carry every\n"
          "column of the index. A missing or damaged index: run vfrecord index.\n",
          {{"--subject", "ID", "only this subject's exams"},
           {"--eye", "EYE", "only exams of this eye", {"right", "left", "both"}},
           {"--format", "FORMAT", "the listing's form", {"table", "csv", "json"}, "table"}},
          run_exams};
}

CommandRow subjects_command() {
  return {"subjects",
          {"[DIR]", 0, 1, "one folder at most"},
          "list the subjects of the index",
          "Lists the subjects in DIR/exams.sqlite (DIR: RECORDS of the current directory) by\n"
          "id: their names as their newest exam gives them, their number of exams and the date\n"
          "of the newest.\n",
          {},
          run_subjects};
}

}  // namespace vfrecord
