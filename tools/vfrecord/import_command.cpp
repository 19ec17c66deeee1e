/*
 * Reads one JSON file describing a single exported record, turns it back into record fields, and
 * writes their encoding to the file named with -o. An existing file is never replaced. Reading,
 * parsing and writing can each fail; a failure prints one line with the file and the reason and
 * returns 1. Success prints nothing and returns 0.
 */
#include "command_line.h"
#include "commands.h"
#include "import_json.h"
#include "output_file.h"
#include "read_bytes.h"
#include "regular_input.h"
#include "shown_in_message.h"

namespace vfrecord {

namespace {

// The text printed after the target's name. cannot_write, and any value the switch does not list,
// ends at the shared line after it.
const char* said(OutputFault fault) {
  switch (fault) {
    case OutputFault::taken: return "exists; not overwritten";
    case OutputFault::cannot_create: return "cannot be created";
    case OutputFault::cannot_write: break;
  }
  return "cannot be written";
}

int run_import(const CommandLine& line, std::ostream&, std::ostream& err) {
  const std::string& source = line.operands[0];
  // The dereference relies on -o being given; its option row carries the message for when it is
  // not.
  const std::string target = *line.value("-o");
  std::string why;
  // read_regular_file puts its reason in why when it returns nothing.
  auto text = read_regular_file(source, read_bytes, why);
  if (!text) {
    err << "vfrecord import: " << shown_in_message(source) << ": " << why << "\n";
    return 1;
  }
  std::string error;
  auto fields = record_from_json(*text, error);
  if (!fields) {
    err << "vfrecord import: " << shown_in_message(source) << ": " << error << "\n";
    return 1;
  }
  // A record file is never replaced: an existing one, or one that appears meanwhile,
  // stays as it is.
  if (auto fault = write_output_file(target, encode_record(*fields), WhenTaken::refuse)) {
    err << "vfrecord import: " << shown_in_message(target) << ": " << said(*fault) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

// The operand spec takes exactly one file.
CommandRow import_command() {
  return {"import",
          {"FILE.json", 1, 1, "import takes one JSON file"},
          "a record file from exported JSON; never overwrites",
          "Writes the record that an exported JSON of one record describes. Exporting a file and\n"
          "importing it gives the same bytes. An existing NEW.OP4 is never overwritten.\n",
          {{"-o",
            "NEW.OP4",
            "the record file to make; an existing one is never overwritten",
            {},
            nullptr,
            "no record file named with -o"}},
          run_import};
}

}  // namespace vfrecord
