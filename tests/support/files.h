// Reading what a test's program or station left on the disk.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// The file's bytes ("" when it cannot be read).
std::string read_bytes(const std::filesystem::path& file);
// The file's lines, without their line ends.
std::vector<std::string> read_lines(const std::filesystem::path& file);

}  // namespace testing_support
