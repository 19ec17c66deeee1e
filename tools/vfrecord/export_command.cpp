/*
 * Walks the named record files, loads each one's trial journal when record_journal finds one, and
 * with --pseudonymize rewrites that journal's subject before keeping anything. Every record is
 * gathered into one list before any text is made, because the CSV header depends on whether any
 * record had a journal or a subject. The list then becomes either one CSV table or one JSON array.
 * That text goes to standard output or replaces the -o file. The exit status is the walk's, unless
 * the write fails. export_command describes the command and its options and hands run_export to it
 * as the runner.
 */
#include <sstream>

#include "command_line.h"
#include "commands.h"
#include "export_csv.h"
#include "export_json.h"
#include "output_file.h"
#include "pseudonym.h"
#include "record_journal.h"
#include "record_walk.h"
#include "shown_in_message.h"

namespace vfrecord {

namespace {

// One record as gathered during the walk: the file's path as text, its decoded fields, and its
// journal when there is one.
struct ExportedRecord {
  std::string file;
  RecordFields fields;
  std::optional<RecordJournal> journal;
};

// CSV has one header for all the records: the journal's columns are there when any
// record has a journal, and only then.
// The subject's columns likewise, when any journal names a subject or an eye.
std::string csv_text(const std::vector<ExportedRecord>& records) {
  // Both flags are settled over all records first, so every row has as many columns as the header.
  // For example, with three records where only the second has a journal, all three rows get the
  // six journal columns, empty for the first and third.
  bool journals = false;
  bool subjects = false;
  for (const ExportedRecord& r : records) {
    journals = journals || r.journal.has_value();
    subjects = subjects || (r.journal && (r.journal->subject || r.journal->eye));
  }
  std::string text = csv_header(journals, subjects);
  for (const ExportedRecord& r : records) {
    // A record without a journal passes a null pointer, which csv_rows_with_journal fills with
    // empty cells.
    const RecordJournal* journal = r.journal ? &*r.journal : nullptr;
    text += journals ? csv_rows_with_journal(r.file, r.fields, journal, subjects) : csv_rows(r.file, r.fields);
  }
  return text;
}

std::string json_text(const std::vector<ExportedRecord>& records) {
  pc::JsonArray list = json_record_list();
  // Each record's object arrives as finished text and is added raw. The final newline ends the
  // output the way the last CSV row does.
  for (const ExportedRecord& r : records) list.raw(json_record(r.file, r.fields, r.journal ? &*r.journal : nullptr));
  return list.str() + "\n";
}

int run_export(const CommandLine& line, std::ostream& out, std::ostream& err) {
  std::vector<ExportedRecord> records;
  const auto key = line.value("--pseudonymize");
  // An empty key is refused as a usage error before any file is read.
  if (key && key->empty()) throw UsageError("--pseudonymize needs a key that is not empty");
  // each_record calls the lambda for each record it can read, and gives the status that is
  // returned at the end unless writing -o fails.
  const int status = RecordWalk(line).each_record(err, [&](const RecordFile& file, const RecordFields& fields) {
    std::string note;
    // record_journal may leave a note whether or not it returns a journal. A non-empty note makes
    // the outcome noted, so the walk reports it.
    auto journal = record_journal(file.path, fields, note);
    // The journal is pseudonymized before it is stored, so both formats are built from the
    // rewritten subject.
    if (journal && key) pseudonymize(*journal, *key);
    records.push_back({file.path.string(), fields, std::move(journal)});
    return note.empty() ? RecordOutcome::done() : RecordOutcome::noted(note);
  });
  // The dereference relies on --format having a value, which its option row defaults to csv. Any
  // value other than csv gives JSON.
  const std::string text = *line.value("--format") == "csv" ? csv_text(records) : json_text(records);

  const auto target = line.value("-o");
  // Without -o the text goes to out and the walk's status stands.
  if (!target) {
    out << text;
    return status;
  }
  // An existing OUT is replaced, as a whole: a failed write leaves it as it was.
  if (write_output_file(*target, text, WhenTaken::replace)) {
    err << "vfrecord export: cannot write " << shown_in_message(*target) << "\n";
    return 1;
  }
  return status;
}

}  // namespace

// The row takes one or more FILE operands and offers --format (csv or json, default csv), -o and
// --pseudonymize. Its long text is the command's help.
CommandRow export_command() {
  return {"export",
          {"FILE...", 1, kAnyNumber, "no file named"},
          "every field and entry, floats exact",
          "Writes every header field and every entry, floats so that they read back to the same\n"
          "bits. CSV (the default): one row per entry with the file and header repeated, and a\n"
          "trailing column that stays empty (a file with bytes behind its entries is no record).\n"
          "JSON: an array of one object per record.\n"
          "Each entry carries its point's ring, quadrant and x, y on the 640 x 350 test screen.\n"
          "Where a trial journal lies beside a record (the same name, .jsonl), the journal, the\n"
          "test's start and how it ended, and each entry's onset (ns), key and reaction time\n"
          "(ms) are added: CSV columns at the end of every row, JSON members. A journal that\n"
          "names the subject and eye adds them too (subject, family_name, given_name,\n"
          "birth_date, age_years, note, eye). With --pseudonymize KEY each subject ID becomes\n"
          "its keyed hash (HMAC-SHA256, hex: the same ID and key give the same pseudonym) and\n"
          "names, birth date and note are dropped; the age is kept.\n"
          "To standard output, or to OUT.\n"
          "A file that is no record (what check calls damaged) is refused with one line on\n"
          "standard error and exit status 1; the other files are still done.\n",
          {{"--format", "FORMAT", "CSV, a row per entry, or JSON, an object per record", {"csv", "json"}, "csv"},
           {"-o", "OUT", "write OUT instead of standard output; an existing OUT is replaced whole"},
           {"--pseudonymize", "KEY", "subject IDs as their keyed hash; names, birth date and note dropped"}},
          run_export};
}

}  // namespace vfrecord
