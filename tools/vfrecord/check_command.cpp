/*
 * Defines the check command. Each named file comes through RecordWalk and is tested by
 * record_fault, and the command prints one line per file: either the fault or ok.
 */
#include "command_line.h"
#include "commands.h"
#include "record_check.h"
#include "record_walk.h"
#include "shown_in_message.h"

namespace vfrecord {

namespace {

// The path is printed through shown_in_message. A damaged file returns said() after its message,
// and a good one returns done().
int run_check(const CommandLine& line, std::ostream& out, std::ostream& err) {
  return RecordWalk(line).each(err, [&](const RecordFile& file) {
    if (auto fault = record_fault(file.bytes)) {
      out << shown_in_message(file.path) << ": damaged: " << *fault << "\n";
      return RecordOutcome::said();
    }
    out << shown_in_message(file.path) << ": ok\n";
    return RecordOutcome::done();
  });
}

}  // namespace

// At least one FILE and no upper limit; the command has no options.
CommandRow check_command() {
  return {"check",
          {"FILE...", 1, kAnyNumber, "no file named"},
          "whether each file is a well-formed record",
          "Says for each file whether it is a well-formed record, and why not: its length against\n"
          "the value count, whole entries, finite values, points within the ring layout (or grid)\n"
          "and levels 0 to 3. Exit status 1 when any file is damaged. A damaged file is no record\n"
          "for any other command: show, export and render refuse it.\n",
          {},
          run_check};
}

}  // namespace vfrecord
