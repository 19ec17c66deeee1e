// The walk every command that takes FILE... makes: the names expanded (a file as named,
// a directory walked with its subfolders, in name order, for files whose extension is
// ".OP" and one character, in any case), then each file read as a record file
// (exam/record_file.h: never more than the largest record and a byte) and handed to the
// command. Only regular files are read (regular_input.h): a named pipe or a device named
// is refused. A command that reads records is handed only files that are records
// (record_check.h: what check calls damaged, a trial journal or any other file, is
// refused as "not a record: why"). The walk reports on standard error, as
// "vfrecord COMMAND: FILE: reason", a file that is refused or cannot be read, any fault
// the command returns and any note it makes (a note leaves the exit status alone), and
// gives the exit status.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "command_line.h"
#include "record_fields.h"

namespace vfrecord {

bool is_record_name(const std::filesystem::path& file);

struct RecordFile {
  const std::filesystem::path& path;
  std::size_t index;         // in the walk, files that could not be read counted
  const std::string& bytes;  // at most vfs::kRecordReadLimit
};

// What a command made of one file.
struct RecordOutcome {
  bool failed = false;
  std::string reason;  // reported by the walk; empty when the command has said why itself

  static RecordOutcome done() { return {}; }
  // Done, with something the user should know (that a journal beside it is not used).
  static RecordOutcome noted(std::string note) { return {false, std::move(note)}; }
  static RecordOutcome fault(std::string why) { return {true, std::move(why)}; }
  static RecordOutcome said() { return {true, {}}; }
};

using RecordVisit = std::function<RecordOutcome(const RecordFile&)>;
using DecodedVisit = std::function<RecordOutcome(const RecordFile&, const RecordFields&)>;

class RecordWalk {
 public:
  // The command line's operands expanded; a UsageError when one names nothing.
  explicit RecordWalk(const CommandLine& line);

  const std::vector<std::filesystem::path>& files() const { return files_; }

  // Each readable file to visit, record or not (check judges them itself); 0 when every
  // file was read and done, else 1.
  int each(std::ostream& err, const RecordVisit& visit) const;
  // Each file that is a record, decoded; any other file is a fault, and the walk goes on.
  int each_record(std::ostream& err, const DecodedVisit& visit) const;

 private:
  std::string command_;
  std::vector<std::filesystem::path> files_;
};

}  // namespace vfrecord
