#include "command_line.h"
#include "commands.h"
#include "read_bytes.h"
#include "record_inputs.h"
#include "show_record.h"
#include "usage_text.h"

namespace vfrecord {

int run_show(const Args& args, std::ostream& out, std::ostream& err) {
  const CommandLine c = parse_command_line(args, {});
  if (c.help) return out << *command_usage("show"), 0;
  if (c.files.empty()) throw UsageError("no file named");
  std::string error;
  auto files = record_inputs(c.files, error);
  if (!files) throw UsageError(error);
  int status = 0;
  for (std::size_t i = 0; i < files->size(); ++i) {
    const auto& file = (*files)[i];
    auto bytes = read_bytes(file);
    auto fields = bytes ? decode_record(*bytes) : std::nullopt;
    if (!fields) {
      err << "vfrecord show: " << file.string() << ": " << (bytes ? "shorter than a record header" : "cannot read")
          << "\n";
      status = 1;
      continue;
    }
    if (i) out << "\n";
    out << show_record(file.string(), *fields);
  }
  return status;
}

}  // namespace vfrecord
