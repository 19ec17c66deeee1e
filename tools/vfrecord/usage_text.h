// The help texts, generated from the command rows (command_row.h): the program's, with
// each command's synopsis and summary, and each command's, with its synopsis, its
// paragraph and one line per option.
#pragma once

#include <string>
#include <vector>

#include "command_row.h"

namespace vfrecord {

std::string program_usage(const std::vector<CommandRow>& commands);
std::string command_usage(const CommandRow& command);

}  // namespace vfrecord
