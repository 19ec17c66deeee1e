// The record files a command works on: files as named, directories walked (with their
// subfolders, in name order) for files whose extension is ".OP" and one character, in
// any case.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vfrecord {

// Nothing, with the argument named in error, when an argument names nothing.
std::optional<std::vector<std::filesystem::path>> record_inputs(const std::vector<std::string>& args,
                                                                std::string& error);
bool is_record_name(const std::filesystem::path& file);

}  // namespace vfrecord
