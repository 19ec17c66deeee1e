// The bytes of a file named as input, read only when it is a regular file. A named pipe
// would block the open (or never end), a device such as /dev/zero never ends, so
// anything else is refused without being read. The name is looked at first, then
// opened without waiting and looked at again through the open descriptor, and the
// reader is handed the descriptor's own link (/proc/self/fd/N), which names the file
// looked at: a pipe or device put under the name meanwhile is refused too.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace vfrecord {

// Why a file of this kind (st_mode) is no input: "not a regular file (a named pipe)";
// nothing for a regular file.
std::optional<std::string> not_regular_reason(mode_t mode);

// Reads the bytes of a file (exam/record_file.h's bounded read, or read_bytes.h).
using FileReader = std::optional<std::string> (*)(const std::filesystem::path& file);

// What `read` gives, or nothing with why in `why` ("cannot read", or the refusal above).
std::optional<std::string> read_regular_file(const std::filesystem::path& file, FileReader read, std::string& why);

}  // namespace vfrecord
