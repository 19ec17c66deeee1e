#include "command_line.h"
#include "commands.h"
#include "record_walk.h"
#include "show_record.h"

namespace vfrecord {

namespace {

int run_show(const CommandLine& line, std::ostream& out, std::ostream& err) {
  return RecordWalk(line).each_decoded(err, [&](const RecordFile& file, const RecordFields& fields) {
    if (file.index) out << "\n";
    out << show_record(file.path.string(), fields);
    return RecordOutcome::done();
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
          "with each point's ring, quadrant and screen position.\n",
          {},
          run_show};
}

}  // namespace vfrecord
