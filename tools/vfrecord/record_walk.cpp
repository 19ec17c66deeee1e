/*
 * Turns a command line's operands into a list of files and runs a command over each file's bytes,
 * gathering the exit status. The constructor keeps a named file as given. It walks a named
 * directory through all its subfolders for regular files that pass is_record_name, and sorts that
 * directory's finds. A name that is neither stops the command with a UsageError. each reads every
 * file with read_regular_file and hands the bytes to the visitor; each_record builds on each,
 * refusing files that record_fault objects to and decoding the rest.
 */
#include "record_walk.h"

#include <algorithm>

#include "exam/record_file.h"
#include "record_check.h"
#include "regular_input.h"
#include "shown_in_message.h"

namespace vfrecord {

namespace fs = std::filesystem;

// The extension must be a dot and three characters whose first two are O and P in either case:
// ".OP1" and ".op9" pass, while ".OP" (too short) and ".OPQR" (too long) do not.
bool is_record_name(const fs::path& file) {
  const std::string ext = file.extension().string();
  return ext.size() == 4 && (ext[1] == 'O' || ext[1] == 'o') && (ext[2] == 'P' || ext[2] == 'p');
}

namespace {

std::vector<fs::path> records_below(const fs::path& dir) {
  std::vector<fs::path> found;
  std::error_code ec;
  // An error opening or advancing the iterator ends the walk quietly, keeping what was found so
  // far.
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file(ec) && is_record_name(it->path())) found.push_back(it->path());
  }
  // Only this directory's finds are sorted, so each operand's files stay together in the order the
  // operands were named.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

RecordWalk::RecordWalk(const CommandLine& line) : command_(line.command ? line.command->name : "") {
  for (const std::string& name : line.operands) {
    std::error_code ec;
    if (fs::is_directory(name, ec)) {
      const auto found = records_below(name);
      files_.insert(files_.end(), found.begin(), found.end());
    } else if (fs::exists(name, ec)) {
      files_.emplace_back(name);
    } else {
      // A name that does not exist, or whose existence cannot be checked, stops the whole command
      // before any file is read.
      throw UsageError(shown_in_message(name) + ": no such file or directory");
    }
  }
}

int RecordWalk::each(std::ostream& err, const RecordVisit& visit) const {
  int status = 0;
  for (std::size_t i = 0; i < files_.size(); ++i) {
    const fs::path& file = files_[i];
    std::string why;
    const auto bytes = read_regular_file(file, vfs::read_record_file, why);
    // The index handed on is the position in files_, so files that could not be read still count.
    const RecordOutcome outcome = bytes ? visit(RecordFile{file, i, *bytes}) : RecordOutcome::fault(why);
    if (outcome.failed) status = 1;
    // A noted outcome is printed without touching the status. said() sets the status but prints
    // nothing, because the command has already written its own line.
    if (!outcome.reason.empty())
      err << "vfrecord " << command_ << ": " << shown_in_message(file) << ": " << outcome.reason << "\n";
  }
  return status;
}

int RecordWalk::each_record(std::ostream& err, const DecodedVisit& visit) const {
  return each(err, [&](const RecordFile& file) {
    if (auto fault = record_fault(file.bytes)) return RecordOutcome::fault("not a record: " + *fault);
    // A record has its whole header, so it always decodes.
    return visit(file, *decode_record(file.bytes));
  });
}

}  // namespace vfrecord
