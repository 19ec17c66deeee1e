/*
 * Reads an input file's bytes only after checking, twice, that it is a regular file; otherwise it
 * fills in a one-line reason. not_regular_reason turns a stat mode into that reason.
 * read_regular_file applies it first to the name, then to the opened descriptor, and finally hands
 * the reader the descriptor's /proc link.
 */
#include "regular_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace vfrecord {

namespace {

constexpr const char* kCannotRead = "cannot read";

// Owns an open descriptor and closes it on every return from read_regular_file, including the
// refusals made after the open.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Puts the reason in the caller's why and returns the empty result, so each refusal fits in one
// return statement.
std::optional<std::string> refused(std::string& why, std::string reason) {
  why = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> not_regular_reason(mode_t mode) {
  // The kinds are checked in order and the first match decides: a regular file gives nothing, a
  // FIFO gives "not a regular file (a named pipe)", and a mode matching none of the six gives the
  // bare "not a regular file".
  const struct {
    bool is;
    const char* kind;
  } kinds[] = {{S_ISREG(mode), nullptr},          {S_ISDIR(mode), "a directory"},
               {S_ISFIFO(mode), "a named pipe"},  {S_ISCHR(mode), "a character device"},
               {S_ISBLK(mode), "a block device"}, {S_ISSOCK(mode), "a socket"}};
  for (const auto& k : kinds) {
    if (!k.is) continue;
    if (!k.kind) return std::nullopt;
    return std::string("not a regular file (") + k.kind + ")";
  }
  return "not a regular file";
}

std::optional<std::string> read_regular_file(const std::filesystem::path& file, FileReader read, std::string& why) {
  struct stat named {};
  if (::stat(file.c_str(), &named) != 0) return refused(why, kCannotRead);
  if (auto kind = not_regular_reason(named.st_mode)) return refused(why, *kind);
  // Without O_NONBLOCK a pipe put under the name since the stat would hold the open.
  const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return refused(why, kCannotRead);
  struct stat opened {};
  // The second check is made on the opened descriptor, so a name replaced between the stat and the
  // open is judged by what was actually opened.
  if (::fstat(fd.get(), &opened) != 0) return refused(why, kCannotRead);
  if (auto kind = not_regular_reason(opened.st_mode)) return refused(why, *kind);
  // The descriptor's own link names the file that was looked at, whatever the name
  // meanwhile stands for.
  auto bytes = read("/proc/self/fd/" + std::to_string(fd.get()));
  // why is set only on failure; on success it keeps whatever the caller put there.
  if (!bytes) why = kCannotRead;
  return bytes;
}

}  // namespace vfrecord
