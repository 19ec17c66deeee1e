// A system-call table whose disk fills while a journal is written: files opened for
// appending (the journals, pc/append_file.h) take `lines_left` more whole lines, then half
// of the next one, then nothing (ENOSPC); every other call, and every other file (the
// record beside the journal), goes to the host. So a test sees a journal stop within a
// line (which the file then cuts back) while the record is still written. A disk told to
// free after `lost` lines has room again once the journal has cut back that many failed
// lines (each failed line is cut back once).
#pragma once

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <set>

#include "pc/file_syscalls.h"

namespace journal_disk {

inline int lines_left = 0;
inline std::set<int> appending;  // the descriptors opened for appending
inline bool full = false;
inline int lost_left = -1;  // failed lines until the disk frees; -1: it never does

// Before each run: the journal takes `lines` whole lines, then loses `lost` lines (for
// ever when -1) and takes every line after them.
inline void reset(int lines, int lost = -1) {
  lines_left = lines;
  appending.clear();
  full = false;
  lost_left = lost;
}

inline const pc::FileSyscalls& host() { return pc::host_file_syscalls(); }

inline int open(const char* p, int flags, mode_t mode) {
  const int fd = host().open(p, flags, mode);
  if (fd >= 0 && (flags & O_APPEND) != 0) appending.insert(fd);
  return fd;
}
inline ssize_t write(int fd, const void* b, std::size_t n) {
  if (!appending.contains(fd)) return host().write(fd, b, n);
  if (full) return errno = ENOSPC, -1;
  if (lines_left == 0) {
    full = true;  // the disk takes half the line, then no more
    return host().write(fd, b, n / 2);
  }
  const auto* bytes = static_cast<const char*>(b);
  lines_left -= static_cast<int>(std::count(bytes, bytes + n, '\n'));
  return host().write(fd, b, n);
}
inline int fsync(int fd) { return host().fsync(fd); }
inline int fdatasync(int fd) { return host().fdatasync(fd); }
inline int close(int fd) {
  appending.erase(fd);
  return host().close(fd);
}
inline int link(const char* a, const char* b) { return host().link(a, b); }
inline int unlink(const char* p) { return host().unlink(p); }
inline int rename(const char* a, const char* b) { return host().rename(a, b); }
inline int ftruncate(int fd, off_t length) {
  if (appending.contains(fd) && full && lost_left > 0 && --lost_left == 0) {
    full = false;  // room again, for good
    lines_left = -1;
  }
  return host().ftruncate(fd, length);
}

inline int statvfs(const char* p, struct statvfs* buffer) { return host().statvfs(p, buffer); }

inline const pc::FileSyscalls table{open, write, fsync, fdatasync, close, link, unlink, rename, ftruncate, statvfs};

}  // namespace journal_disk
