/*
 * Defines the show command: it walks the named files as records and prints show_record's text for
 * each on standard output, including the record's trial journal when record_journal finds one.
 */
#include "command_line.h"
#include "commands.h"
#include "record_journal.h"
#include "record_walk.h"
#include "show_record.h"
#include "shown_in_message.h"

namespace vfrecord {

namespace {

int run_show(const CommandLine& line, std::ostream& out, std::ostream& err) {
  return RecordWalk(line).each_record(err, [&](const RecordFile& file, const RecordFields& fields) {
    // index also counts unreadable files, so a blank line comes before every record after the
    // first named file, even when that first file was refused.
    if (file.index) out << "\n";
    std::string note;
    const auto journal = record_journal(file.path, fields, note);
    out << show_record(shown_in_message(file.path), fields, journal ? &*journal : nullptr);
    // The journal's note is printed by the walk without changing the exit status.
    return note.empty() ? RecordOutcome::done() : RecordOutcome::noted(note);
  });
}

}  // namespace

CommandRow show_command() {
  return {"show",
          {"FILE...", 1, kAnyNumber, "no file named"},
          "the header, what its codes mean, and the entries",
          "Prints each record's header (value count, test code as preset or test mode and the\n"
          "levels its entries use, interval code as its limits, stimulus code as size and\n"
          "colour, ring codes as points per quadrant of each ring) and its entries as a table\n"
          "with each point's ring, quadrant and screen position. With a trial journal beside the\n"
          "record (the same name, .jsonl), also the test's start and how it ended, and each\n"
          "entry's stimulus onset (ns), key and reaction time (ms).\n"
          "A file that is no record (what check calls damaged) is refused with one line on\n"
          "standard error and exit status 1; the other files are still done.\n",
          {},
          run_show};
}

}  // namespace vfrecord
