#include <fstream>
#include <sstream>

#include "command_line.h"
#include "commands.h"
#include "export_csv.h"
#include "export_json.h"
#include "record_inputs.h"
#include "usage_text.h"

namespace vfrecord {

int run_export(const Args& args, std::ostream& out, std::ostream& err) {
  const CommandLine c = parse_command_line(args, {"--format", "-o"});
  if (c.help) return out << *command_usage("export"), 0;
  const std::string format = c.value("--format") ? *c.value("--format") : "csv";
  if (format != "csv" && format != "json") throw UsageError("--format is csv or json, not '" + format + "'");
  if (c.files.empty()) throw UsageError("no file named");
  std::string error;
  auto files = record_inputs(c.files, error);
  if (!files) throw UsageError(error);

  int status = 0;
  std::ostringstream text;
  if (format == "csv") text << csv_header();
  pc::JsonArray records = json_record_list();
  for (const auto& file : *files) {
    auto bytes = read_bytes(file);
    auto fields = bytes ? decode_record(*bytes) : std::nullopt;
    if (!fields) {
      err << "vfrecord export: " << file.string() << ": " << (bytes ? "shorter than a record header" : "cannot read")
          << "\n";
      status = 1;
      continue;
    }
    if (format == "csv") {
      text << csv_rows(file.string(), *fields);
    } else {
      records.raw(json_record(file.string(), *fields));
    }
  }
  if (format == "json") text << records.str() << "\n";

  if (const std::string* o = c.value("-o")) {
    std::ofstream f(*o, std::ios::binary);
    if (!(f << text.str()) || !f.flush()) {
      err << "vfrecord export: cannot write " << *o << "\n";
      return 1;
    }
  } else {
    out << text.str();
  }
  return status;
}

}  // namespace vfrecord
