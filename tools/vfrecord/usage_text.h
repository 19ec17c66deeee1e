// The help texts: the program's and each command's.
#pragma once

#include <optional>
#include <string>

namespace vfrecord {

std::string program_usage();
// Nothing for a name that is no command.
std::optional<std::string> command_usage(const std::string& command);

}  // namespace vfrecord
