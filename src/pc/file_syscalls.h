// The system calls that the PC's durable files make (pc/whole_file.h, pc/append_file.h),
// and the free space that a keeper of files asks of a folder before it starts writing,
// as a table, so that tests can fail each one in turn; and the two steps they share,
// built on the table: writing every byte, and syncing a directory.
#pragma once

#include <sys/statvfs.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <span>

namespace pc {

struct FileSyscalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*write)(int fd, const void* buffer, std::size_t n);
  int (*fsync)(int fd);
  int (*fdatasync)(int fd);
  int (*close)(int fd);
  int (*link)(const char* from, const char* to);
  int (*unlink)(const char* path);
  int (*rename)(const char* from, const char* to);
  int (*ftruncate)(int fd, off_t length);
  int (*statvfs)(const char* path, struct statvfs* buffer);
};

const FileSyscalls& host_file_syscalls();

// Every byte or false (errno set); a short write goes on with the rest, an interrupted
// one is retried, and an error ends the write with what came before it written.
bool write_all(const FileSyscalls& sys, int fd, std::span<const std::byte> bytes);

// Syncs the directory (the current one for an empty path), so that names made or removed
// in it survive a crash; false when a step failed.
bool sync_directory(const FileSyscalls& sys, const std::filesystem::path& dir);

}  // namespace pc
