/*
 * Resolves the folder the index commands work on: the first operand, or RECORDS when there is
 * none. It also opens that folder's exam index, turning an SqliteError into one line on the error
 * stream and an empty result.
 */
#include "index_folder.h"

#include "shown_in_message.h"

namespace vfrecord {

std::filesystem::path records_folder(const CommandLine& line) {
  return std::filesystem::path(line.operands.empty() ? std::string(kDefaultRecordsFolder) : line.operands[0]);
}

std::optional<vfs::ExamIndex> open_index(const CommandLine& line, std::ostream& err) {
  const std::filesystem::path file = records_folder(line) / vfs::kExamIndexFile;
  try {
    // The index is constructed in place in the optional; a failure to open it arrives as the
    // SqliteError caught below.
    return std::optional<vfs::ExamIndex>(std::in_place, file, false);
  } catch (const vfs::SqliteError& e) {
    err << "vfrecord " << line.command->name << ": " << shown_in_message(file) << ": "
        << shown_in_message(std::string_view(e.what())) << " (vfrecord index builds it from the journals)\n";
    return std::nullopt;
  }
}

}  // namespace vfrecord
