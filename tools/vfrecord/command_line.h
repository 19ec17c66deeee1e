// A command's arguments read against its row (command_row.h): options with a value
// ("--format csv" or "--format=csv", "-o OUT"), --help or -h, and the operands between
// them; after "--" every argument is an operand. A bad command line is a UsageError,
// which the entry reports as one line with status 2.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/spoken_list.h"
#include "command_row.h"

namespace vfrecord {

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct CommandLine {
  const CommandRow* command = nullptr;
  std::map<std::string, std::string> values;  // by option name, as given
  std::vector<std::string> operands;
  bool help = false;

  // The option's value, else its default; nothing when neither is there.
  std::optional<std::string> value(const std::string& option) const;
};

// An option that is not in the row, one without its value or given twice, a value
// outside the allowed ones, a required option left out or a wrong number of operands is
// a UsageError. With --help only the options themselves are checked.
CommandLine parse_command_line(const CommandRow& command, const std::vector<std::string>& args);
// The line points into its row, which must outlive it.
CommandLine parse_command_line(const CommandRow&& command, const std::vector<std::string>& args) = delete;

// A whole number from min to max, or a UsageError naming the option.
int parse_int_option(const std::string& option, const std::string& text, int min, int max);

using vfs::spoken_list;

}  // namespace vfrecord
