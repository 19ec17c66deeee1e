#include "pc/append_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace pc {

std::unique_ptr<AppendFile> AppendFile::create_new(const std::filesystem::path& file, const FileSyscalls& sys) {
  int fd = sys.open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  // A lock that cannot be had (a recovery that opened the new file first) costs nothing
  // of the lines: the journal is written all the same.
  ::flock(fd, LOCK_EX | LOCK_NB);
  sync_directory(sys, file.parent_path());  // the lines are what matters; a name lost with them is no worse
  return std::unique_ptr<AppendFile>(new AppendFile(fd, sys));
}

std::unique_ptr<AppendFile> AppendFile::open_existing(const std::filesystem::path& file, const FileSyscalls& sys) {
  int fd = sys.open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0) {
    const int error = errno;
    sys.close(fd);
    errno = error;
    return nullptr;
  }
  std::unique_ptr<AppendFile> opened(new AppendFile(fd, sys));
  opened->whole_size_ = st.st_size;
  return opened;
}

void AppendFile::cut_back_to(off_t length) {
  whole_size_ = length;
  cut_pending_ = true;
}

AppendFile::~AppendFile() { sys_.close(fd_); }

bool AppendFile::cut_to_whole_lines() {
  cut_pending_ = sys_.ftruncate(fd_, whole_size_) != 0;
  return !cut_pending_;
}

bool AppendFile::append_line(std::string_view line) {
  if (cut_pending_ && !cut_to_whole_lines()) return false;
  // One write per line, so that a reader never sees half of one from a live writer.
  std::string text(line);
  text.push_back('\n');
  if (write_all(sys_, fd_, std::as_bytes(std::span(text.data(), text.size()))) && sys_.fdatasync(fd_) == 0) {
    whole_size_ += static_cast<off_t>(text.size());
    return true;
  }
  const int error = errno != 0 ? errno : EIO;
  cut_to_whole_lines();
  errno = error;
  return false;
}

}  // namespace pc
