// The files vfrecord writes (export -o, import -o, render -o), each whole or not at all
// (pc/whole_file.h). What happens to a name that is taken is the command's choice:
// `refuse` never touches it (pc::write_whole_new_file), `replace` puts the new file in
// its place (pc::replace_whole_file).
//
// The system calls go through a table so that tests can fail each one in turn.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "pc/whole_file.h"

namespace vfrecord {

enum class WhenTaken { refuse, replace };
enum class OutputFault { taken, cannot_create, cannot_write };

// Nothing when the file was written.
std::optional<OutputFault> write_output_file(const std::filesystem::path& file, std::string_view bytes,
                                             WhenTaken when_taken,
                                             const pc::FileSyscalls& sys = pc::host_file_syscalls());

}  // namespace vfrecord
