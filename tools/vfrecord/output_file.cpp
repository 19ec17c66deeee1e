#include "output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <span>
#include <string>

namespace vfrecord {

namespace fs = std::filesystem;

namespace {

// Every byte or false; a short write is continued, an interrupted one retried.
bool write_all(const pc::FileSyscalls& sys, int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = sys.write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A name beside the output that no other writer picks: the process and a counter.
fs::path temporary_beside(const fs::path& file) {
  static std::atomic<unsigned> counter{0};
  return file.parent_path() / ("." + file.filename().string() + "." + std::to_string(::getpid()) + "." +
                               std::to_string(counter.fetch_add(1)) + ".tmp");
}

bool sync_directory(const pc::FileSyscalls& sys, const fs::path& dir) {
  const int fd = sys.open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool synced = sys.fsync(fd) == 0;
  return sys.close(fd) == 0 && synced;
}

std::optional<OutputFault> replace_whole_file(const fs::path& file, std::string_view bytes, const OutputSyscalls& sys) {
  // Names left by a writer that was killed are stepped over.
  constexpr int kAttempts = 100;
  fs::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
    temporary = temporary_beside(file);
    fd = sys.file.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return OutputFault::cannot_create;
  }
  if (fd < 0) return OutputFault::cannot_create;
  bool ok = write_all(sys.file, fd, bytes) && sys.file.fsync(fd) == 0;
  ok = sys.file.close(fd) == 0 && ok;
  // The output's name changes hands only now, with every byte on the disk behind it.
  ok = ok && sys.rename(temporary.c_str(), file.c_str()) == 0;
  if (!ok) {
    sys.file.unlink(temporary.c_str());
    return OutputFault::cannot_write;
  }
  if (!sync_directory(sys.file, file.parent_path())) return OutputFault::cannot_write;
  return std::nullopt;
}

// What the error of a refusing write stands for: a taken name, a name the folder does
// not let be made, or bytes that did not get written.
OutputFault fault_of_error(int error) {
  switch (error) {
    case EEXIST: return OutputFault::taken;
    case ENOENT:
    case ENOTDIR:
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ELOOP:
    case ENAMETOOLONG: return OutputFault::cannot_create;
    default: return OutputFault::cannot_write;
  }
}

}  // namespace

const OutputSyscalls& host_output_syscalls() {
  static const OutputSyscalls calls{pc::host_file_syscalls(), std::rename};
  return calls;
}

std::optional<OutputFault> write_output_file(const fs::path& file, std::string_view bytes, WhenTaken when_taken,
                                             const OutputSyscalls& sys) {
  if (when_taken == WhenTaken::replace) return replace_whole_file(file, bytes, sys);
  errno = 0;
  if (pc::write_whole_new_file(file, std::as_bytes(std::span(bytes.data(), bytes.size())), sys.file))
    return std::nullopt;
  return fault_of_error(errno);
}

}  // namespace vfrecord
