#include "output_file.h"

#include <cerrno>
#include <span>

namespace vfrecord {

namespace fs = std::filesystem;

namespace {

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

std::optional<OutputFault> write_output_file(const fs::path& file, std::string_view bytes, WhenTaken when_taken,
                                             const pc::FileSyscalls& sys) {
  const auto all = std::as_bytes(std::span(bytes.data(), bytes.size()));
  errno = 0;
  if (when_taken == WhenTaken::replace) {
    if (pc::replace_whole_file(file, all, sys)) return std::nullopt;
    // Only the making of the temporary tells a folder that refuses names from a failed write.
    return fault_of_error(errno) == OutputFault::cannot_create ? OutputFault::cannot_create : OutputFault::cannot_write;
  }
  if (pc::write_whole_new_file(file, all, sys)) return std::nullopt;
  return fault_of_error(errno);
}

}  // namespace vfrecord
