// Writes a file so that it is whole or absent: the bytes go to a temporary file in the
// same directory, which is synced before it takes the final name; the directory is
// synced after. On any failure, a file-size limit included (SIGXFSZ ignored), the
// result is false (errno set) and no temporary is left.
//   write_whole_new_file  links the temporary to the name (link refuses an existing
//                         name, so nothing is ever replaced); a failure removes the new
//                         name again
//   replace_whole_file    renames the temporary over the name, so the file is the old
//                         one or the whole new one; a failure after the rename (the
//                         directory's sync) leaves the new file whole and is reported
//
// The system calls go through a table (pc/file_syscalls.h) so that tests can fail each
// one in turn.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>

#include "pc/file_syscalls.h"

namespace pc {

bool write_whole_new_file(const std::filesystem::path& file, std::span<const std::byte> bytes,
                          const FileSyscalls& sys = host_file_syscalls());
bool replace_whole_file(const std::filesystem::path& file, std::span<const std::byte> bytes,
                        const FileSyscalls& sys = host_file_syscalls());

}  // namespace pc
