#include "pc/append_file.h"

#include <fcntl.h>

#include <string>

namespace pc {

std::unique_ptr<AppendFile> AppendFile::create_new(const std::filesystem::path& file, const FileSyscalls& sys) {
  int fd = sys.open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  sync_directory(sys, file.parent_path());  // the lines are what matters; a name lost with them is no worse
  return std::unique_ptr<AppendFile>(new AppendFile(fd, sys));
}

AppendFile::~AppendFile() { sys_.close(fd_); }

bool AppendFile::append_line(std::string_view line) {
  // One write per line, so that a reader never sees half of one from a live writer.
  std::string text(line);
  text.push_back('\n');
  return write_all(sys_, fd_, std::as_bytes(std::span(text.data(), text.size()))) && sys_.fdatasync(fd_) == 0;
}

}  // namespace pc
