// Writes a new file so that it is whole or absent: the bytes go to a temporary file in
// the same directory, which is synced and then linked to the final name (link refuses
// an existing name, so nothing is ever replaced); the temporary is removed and the
// directory synced. On any failure, a file-size limit included (SIGXFSZ ignored), the
// final name and the temporary are removed again and the result is false.
//
// The system calls go through a table so that tests can fail each one in turn.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <span>

namespace pc {

struct FileSyscalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*write)(int fd, const void* buffer, std::size_t n);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*link)(const char* from, const char* to);
  int (*unlink)(const char* path);
};

const FileSyscalls& host_file_syscalls();

bool write_whole_new_file(const std::filesystem::path& file, std::span<const std::byte> bytes,
                          const FileSyscalls& sys = host_file_syscalls());

}  // namespace pc
