// Writes a new file so that it is whole or absent: the bytes go to a temporary file in
// the same directory, which is synced and then linked to the final name (link refuses
// an existing name, so nothing is ever replaced); the temporary is removed and the
// directory synced. On any failure, a file-size limit included (SIGXFSZ ignored), the
// final name and the temporary are removed again and the result is false.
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

}  // namespace pc
