// The folder the index commands (index, exams, subjects) work on: the one named, else
// RECORDS of the current station directory; and its index opened for reading, with the
// failure said as "vfrecord COMMAND: FILE: why" on standard error.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "command_line.h"
#include "exam/exam_index.h"

namespace vfrecord {

inline constexpr const char* kDefaultRecordsFolder = "RECORDS";

std::filesystem::path records_folder(const CommandLine& line);

// Nothing, with the reason said, when the folder has no index that can be read.
std::optional<vfs::ExamIndex> open_index(const CommandLine& line, std::ostream& err);

}  // namespace vfrecord
