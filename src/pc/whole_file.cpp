#include "pc/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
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

}  // namespace

bool write_whole_new_file(const fs::path& file, std::span<const std::byte> bytes, const FileSyscalls& sys) {
  fs::path temporary;
  int fd = -1;
  for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = temporary_beside(file, attempt);
    fd = sys.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;

  bool temporary_exists = true;
  bool linked = false;
  int first_error = 0;
  // The error of the first call that failed is the one the caller reports.
  auto note = [&](bool step_ok) {
    if (!step_ok && first_error == 0) first_error = errno != 0 ? errno : EIO;
    return step_ok;
  };
  errno = 0;
  bool ok = note(write_all(sys, fd, bytes)) && note(sys.fsync(fd) == 0);
  ok = note(sys.close(fd) == 0) && ok;
  // The final name appears only now, with every byte on the disk behind it.
  ok = ok && note(sys.link(temporary.c_str(), file.c_str()) == 0);
  linked = ok;
  if (ok) {
    temporary_exists = !note(sys.unlink(temporary.c_str()) == 0);
    ok = !temporary_exists && note(sync_directory(sys, file.parent_path()));
  }
  if (!ok) {
    // A save that cannot be completed leaves the state before it.
    if (linked) sys.unlink(file.c_str());
    if (temporary_exists) sys.unlink(temporary.c_str());
    errno = first_error;
  }
  return ok;
}

}  // namespace pc
