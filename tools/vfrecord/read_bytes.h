// A whole file as bytes, for the commands that read what they are named.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vfrecord {

// Nothing when the file cannot be opened or a read fails (a directory, an I/O error).
std::optional<std::string> read_bytes(const std::filesystem::path& file);

}  // namespace vfrecord
