// A system-call table for the durable files' tests: it fails the call numbered `fail_at`
// (from 1) and forwards every other call to the host, keeping the name of each call made
// and how many descriptors are open. A failed write reports a full disk; writes never
// take more than 3 bytes a call, so that a failure can fall between the parts of one;
// close releases the descriptor even when it reports an error, as on Linux. statvfs
// reports `free_bytes` free (when set) on the host's file system, or fails with EIO.
#pragma once

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "pc/file_syscalls.h"

namespace failing_syscalls {

inline int fail_at = 0;
inline std::vector<std::string> calls;  // the name of each call made, in order
inline int open_descriptors = 0;
inline std::optional<unsigned long long> free_bytes;  // what statvfs says is free; none: the host's

// Before each run: nothing called, nothing open.
inline void reset(int fail_call) {
  fail_at = fail_call;
  calls.clear();
  open_descriptors = 0;
  free_bytes.reset();
}

inline bool fail_now(const char* name) {
  calls.push_back(name);
  return static_cast<int>(calls.size()) == fail_at;
}

inline const pc::FileSyscalls& host() { return pc::host_file_syscalls(); }

inline int open(const char* p, int flags, mode_t mode) {
  if (fail_now("open")) return errno = ENOSPC, -1;
  const int fd = host().open(p, flags, mode);
  if (fd >= 0) ++open_descriptors;
  return fd;
}
inline ssize_t write(int fd, const void* b, std::size_t n) {
  if (fail_now("write")) return errno = ENOSPC, -1;
  return host().write(fd, b, std::min<std::size_t>(n, 3));
}
inline int fsync(int fd) { return fail_now("fsync") ? (errno = EIO, -1) : host().fsync(fd); }
inline int fdatasync(int fd) { return fail_now("fdatasync") ? (errno = EIO, -1) : host().fdatasync(fd); }
inline int close(int fd) {
  const bool fail = fail_now("close");
  const int r = host().close(fd);
  if (r == 0) --open_descriptors;
  return fail ? (errno = EIO, -1) : r;
}
inline int link(const char* a, const char* b) { return fail_now("link") ? (errno = EIO, -1) : host().link(a, b); }
inline int unlink(const char* p) { return fail_now("unlink") ? (errno = EIO, -1) : host().unlink(p); }

inline int rename(const char* a, const char* b) { return fail_now("rename") ? (errno = EIO, -1) : host().rename(a, b); }

inline int ftruncate(int fd, off_t length) {
  return fail_now("ftruncate") ? (errno = EIO, -1) : host().ftruncate(fd, length);
}

inline int statvfs(const char* p, struct statvfs* buffer) {
  if (fail_now("statvfs")) return errno = EIO, -1;
  const int r = host().statvfs(p, buffer);
  if (r == 0 && free_bytes && buffer->f_frsize > 0) buffer->f_bavail = *free_bytes / buffer->f_frsize;
  return r;
}

inline const pc::FileSyscalls table{open, write, fsync, fdatasync, close, link, unlink, rename, ftruncate, statvfs};

// The name of the call that was failed; empty when the run made fewer calls.
inline std::string failed_call() {
  return fail_at >= 1 && static_cast<std::size_t>(fail_at) <= calls.size()
             ? calls[static_cast<std::size_t>(fail_at - 1)]
             : std::string();
}

}  // namespace failing_syscalls
