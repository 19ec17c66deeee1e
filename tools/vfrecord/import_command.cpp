#include <cstdio>
#include <filesystem>

#include "command_line.h"
#include "commands.h"
#include "import_json.h"
#include "read_bytes.h"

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

int run_import(const CommandLine& line, std::ostream&, std::ostream& err) {
  const std::string& source = line.operands[0];
  const std::string target = *line.value("-o");
  auto text = read_bytes(source);
  if (!text) {
    err << "vfrecord import: " << source << ": cannot read\n";
    return 1;
  }
  std::string error;
  auto fields = record_from_json(*text, error);
  if (!fields) {
    err << "vfrecord import: " << source << ": " << error << "\n";
    return 1;
  }
  if (!write_new_file(target, encode_record(*fields), error)) {
    err << "vfrecord import: " << target << ": " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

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
