#include <cstdio>
#include <memory>

#include "command_line.h"
#include "commands.h"
#include "import_json.h"
#include "read_bytes.h"
#include "record_inputs.h"
#include "usage_text.h"

namespace vfrecord {

namespace {

// Exclusive creation: an existing file, or one that appears meanwhile, is never touched.
bool write_new_file(const std::string& path, const std::string& bytes, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "wbx");
  if (!f) {
    std::error_code ec;
    error = std::filesystem::exists(path, ec) ? "exists; not overwritten" : "cannot be created";
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    std::remove(path.c_str());
    error = "cannot be written";
    return false;
  }
  return true;
}

}  // namespace

int run_import(const Args& args, std::ostream& out, std::ostream& err) {
  const CommandLine c = parse_command_line(args, {"-o"});
  if (c.help) return out << *command_usage("import"), 0;
  if (c.files.size() != 1) throw UsageError("import takes one JSON file");
  const std::string* target = c.value("-o");
  if (!target) throw UsageError("no record file named with -o");
  auto text = read_bytes(c.files[0]);
  if (!text) {
    err << "vfrecord import: " << c.files[0] << ": cannot read\n";
    return 1;
  }
  std::string error;
  auto fields = record_from_json(*text, error);
  if (!fields) {
    err << "vfrecord import: " << c.files[0] << ": " << error << "\n";
    return 1;
  }
  if (!write_new_file(*target, encode_record(*fields), error)) {
    err << "vfrecord import: " << *target << ": " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace vfrecord
