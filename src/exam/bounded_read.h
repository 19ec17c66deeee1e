// Reading a file of the host with a ceiling on what is read: the exam's files (records,
// journals) come from anywhere, and a huge or endless file (a device, a pipe) must cost
// no more than the largest file of its kind.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace vfs {

// The file's first `limit` bytes (all of a shorter file); nothing when it cannot be
// opened or a read fails (a directory, an I/O error).
std::optional<std::string> read_at_most(const std::filesystem::path& file, std::size_t limit);

}  // namespace vfs
