#include "pc/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>
#include <string>

namespace pc {

namespace fs = std::filesystem;

namespace {

// A name beside the final one that no other writer picks: the process and a counter.
fs::path temporary_beside(const fs::path& file, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  std::string name = "." + file.filename().string() + "." + std::to_string(::getpid()) + "." +
                     std::to_string(counter.fetch_add(1) + attempt) + ".tmp";
  return file.parent_path() / name;
}

// A new temporary beside `file` holding every byte, synced and closed; its name, or
// nothing (errno set, nothing left) when a step failed.
std::optional<fs::path> write_temporary_beside(const fs::path& file, std::span<const std::byte> bytes,
                                               const FileSyscalls& sys) {
  fs::path temporary;
  int fd = -1;
  for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = temporary_beside(file, attempt);
    fd = sys.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return std::nullopt;
  }
  if (fd < 0) return std::nullopt;
  int first_error = 0;
  // The error of the first call that failed is the one the caller reports.
  auto note = [&](bool step_ok) {
    if (!step_ok && first_error == 0) first_error = errno != 0 ? errno : EIO;
    return step_ok;
  };
  errno = 0;
  bool ok = note(write_all(sys, fd, bytes)) && note(sys.fsync(fd) == 0);
  ok = note(sys.close(fd) == 0) && ok;
  if (ok) return temporary;
  sys.unlink(temporary.c_str());
  errno = first_error;
  return std::nullopt;
}

}  // namespace

bool write_whole_new_file(const fs::path& file, std::span<const std::byte> bytes, const FileSyscalls& sys) {
  const auto temporary = write_temporary_beside(file, bytes, sys);
  if (!temporary) return false;
  // The final name appears only now, with every byte on the disk behind it.
  if (sys.link(temporary->c_str(), file.c_str()) != 0) {
    const int error = errno != 0 ? errno : EIO;
    sys.unlink(temporary->c_str());
    errno = error;
    return false;
  }
  const bool temporary_removed = sys.unlink(temporary->c_str()) == 0;
  if (temporary_removed && sync_directory(sys, file.parent_path())) return true;
  // A save that cannot be completed leaves the state before it.
  const int error = errno != 0 ? errno : EIO;
  sys.unlink(file.c_str());
  if (!temporary_removed) sys.unlink(temporary->c_str());
  errno = error;
  return false;
}

bool replace_whole_file(const fs::path& file, std::span<const std::byte> bytes, const FileSyscalls& sys) {
  const auto temporary = write_temporary_beside(file, bytes, sys);
  if (!temporary) return false;
  // The name changes hands only now, with every byte on the disk behind it.
  if (sys.rename(temporary->c_str(), file.c_str()) != 0) {
    const int error = errno != 0 ? errno : EIO;
    sys.unlink(temporary->c_str());
    errno = error;
    return false;
  }
  return sync_directory(sys, file.parent_path());
}

}  // namespace pc
