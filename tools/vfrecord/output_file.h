// The files vfrecord writes (export -o, import -o, render -o), each whole or not at all:
// the bytes go to a temporary file beside the output, which is synced before it takes
// the output's name, and a failure removes it, so the output is left as it was (or
// absent) or holds every byte. What happens to a name that is taken is the command's
// choice: `refuse` never touches it (pc::write_whole_new_file), `replace` renames the
// temporary over it. A failure after the rename (the folder's sync) leaves the new file
// whole and is still reported.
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

struct OutputSyscalls {
  pc::FileSyscalls file;
  int (*rename)(const char* from, const char* to);
};
const OutputSyscalls& host_output_syscalls();

// Nothing when the file was written.
std::optional<OutputFault> write_output_file(const std::filesystem::path& file, std::string_view bytes,
                                             WhenTaken when_taken, const OutputSyscalls& sys = host_output_syscalls());

}  // namespace vfrecord
