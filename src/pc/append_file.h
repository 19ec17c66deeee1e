// A new file that grows by whole lines, each on the disk before the call returns: a
// journal that a crash or a power cut cuts only after its last complete line. The file
// is created exclusively (an existing name is never reused), close-on-exec and readable
// and writable by its owner only (a journal holds personal data), and its
// directory is synced once so that the name survives as well. While it is open the file
// holds an exclusive advisory lock (flock), so that another program finds it in use:
// a station starting beside a running one leaves that one's journal alone. An existing
// file (a journal left unfinished) is opened for more lines only when nobody holds it.
//
// A line is whole or absent: when its write falls short (a full disk, a file-size
// limit) or its sync fails, the file is cut back to the end of the last whole line, so
// that the next line, once there is room again, starts a line of its own. A cut that
// fails itself is tried again before the next line.
//
// The system calls go through a table (pc/file_syscalls.h) so that tests can fail each
// one in turn.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "pc/file_syscalls.h"

namespace pc {

class AppendFile {
 public:
  // Nothing (errno set) when the name exists or the file cannot be made.
  static std::unique_ptr<AppendFile> create_new(const std::filesystem::path& file,
                                                const FileSyscalls& sys = host_file_syscalls());
  // An existing file, locked, to append to; nothing (errno set, EWOULDBLOCK when another
  // holds it) otherwise. Its length so far counts as whole lines until cut_back_to.
  static std::unique_ptr<AppendFile> open_existing(const std::filesystem::path& file,
                                                   const FileSyscalls& sys = host_file_syscalls());
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Writes the line and a line end, then syncs the data; false (errno set) when the line
  // is not in the file.
  bool append_line(std::string_view line);
  // The file's whole lines end at `length` (a line cut short lies behind it): the next
  // append cuts the file back there first.
  void cut_back_to(off_t length);

 private:
  AppendFile(int fd, const FileSyscalls& sys) : fd_(fd), sys_(sys) {}
  // Cuts the file back to its whole lines; false when it could not.
  bool cut_to_whole_lines();
  int fd_;
  const FileSyscalls& sys_;
  off_t whole_size_ = 0;  // the bytes of the lines written whole
  bool cut_pending_ = false;
};

}  // namespace pc
