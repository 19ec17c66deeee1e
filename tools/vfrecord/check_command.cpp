#include "command_line.h"
#include "commands.h"
#include "read_bytes.h"
#include "record_check.h"
#include "record_inputs.h"
#include "usage_text.h"

namespace vfrecord {

int run_check(const Args& args, std::ostream& out, std::ostream& err) {
  const CommandLine c = parse_command_line(args, {});
  if (c.help) return out << *command_usage("check"), 0;
  if (c.files.empty()) throw UsageError("no file named");
  std::string error;
  auto files = record_inputs(c.files, error);
  if (!files) throw UsageError(error);
  int status = 0;
  for (const auto& file : *files) {
    auto bytes = read_bytes(file);
    if (!bytes) {
      err << "vfrecord check: " << file.string() << ": cannot read\n";
      status = 1;
      continue;
    }
    if (auto fault = record_fault(*bytes)) {
      out << file.string() << ": damaged: " << *fault << "\n";
      status = 1;
    } else {
      out << file.string() << ": ok\n";
    }
  }
  return status;
}

}  // namespace vfrecord
