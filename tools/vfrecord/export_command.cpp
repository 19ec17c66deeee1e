#include <sstream>

#include "command_line.h"
#include "commands.h"
#include "export_csv.h"
#include "export_json.h"
#include "output_file.h"
#include "record_walk.h"

namespace vfrecord {

namespace {

int run_export(const CommandLine& line, std::ostream& out, std::ostream& err) {
  const bool csv = *line.value("--format") == "csv";
  std::ostringstream text;
  if (csv) text << csv_header();
  pc::JsonArray records = json_record_list();
  const int status = RecordWalk(line).each_decoded(err, [&](const RecordFile& file, const RecordFields& fields) {
    if (csv) {
      text << csv_rows(file.path.string(), fields);
    } else {
      records.raw(json_record(file.path.string(), fields));
    }
    return RecordOutcome::done();
  });
  if (!csv) text << records.str() << "\n";

  const auto target = line.value("-o");
  if (!target) {
    out << text.str();
    return status;
  }
  // An existing OUT is replaced, as a whole: a failed write leaves it as it was.
  if (write_output_file(*target, text.str(), WhenTaken::replace)) {
    err << "vfrecord export: cannot write " << *target << "\n";
    return 1;
  }
  return status;
}

}  // namespace

CommandRow export_command() {
  return {"export",
          {"FILE...", 1, kAnyNumber, "no file named"},
          "every field and entry, floats exact",
          "Writes every header field and every entry, floats so that they read back to the same\n"
          "bits (non-finite ones as 0x and their 8 hex digits). CSV (the default): one row per\n"
          "entry with the file and header repeated. JSON: an array of one object per record.\n"
          "Each entry carries its point's ring, quadrant and x, y on the 640 x 350 test screen.\n"
          "To standard output, or to OUT.\n",
          {{"--format", "FORMAT", "CSV, a row per entry, or JSON, an object per record", {"csv", "json"}, "csv"},
           {"-o", "OUT", "write OUT instead of standard output; an existing OUT is replaced whole"}},
          run_export};
}

}  // namespace vfrecord
