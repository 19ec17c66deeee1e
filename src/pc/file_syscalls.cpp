/*
 * Puts the host's POSIX file calls into one shared table, and builds two helpers on any such
 * table: a write loop that finishes short writes, and a directory fsync that makes name changes
 * durable.
 */
#include "pc/file_syscalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace pc {

namespace {

// ::open is declared variadic, so it cannot fill the table's fixed three-argument pointer; this
// wrapper can.
int host_open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

}  // namespace

const FileSyscalls& host_file_syscalls() {
  static const FileSyscalls calls{host_open, ::write,  ::fsync,  ::fdatasync, ::close,
                                  ::link,    ::unlink, ::rename, ::ftruncate, ::statvfs};
  return calls;
}

bool write_all(const FileSyscalls& sys, int fd, std::span<const std::byte> bytes) {
  while (!bytes.empty()) {
    ssize_t n = sys.write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

bool sync_directory(const FileSyscalls& sys, const std::filesystem::path& dir) {
  int fd = sys.open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  bool synced = sys.fsync(fd) == 0;
  // close runs even after a failed fsync, so the descriptor is never left open.
  return sys.close(fd) == 0 && synced;
}

}  // namespace pc
