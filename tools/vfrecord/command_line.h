// The parts of a command line that every command shares: options with a value
// ("--format csv" or "--format=csv", "-o OUT"), flags, and the files between them. A
// bad command line is a UsageError, which the entry reports as one line with status 2.
#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace vfrecord {

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct CommandLine {
  std::map<std::string, std::string> values;  // by option name, as "--format" or "-o"
  std::vector<std::string> files;
  bool help = false;

  const std::string* value(const std::string& option) const;
};

// `with_value` names the options that take a value; any other option is a UsageError.
CommandLine parse_command_line(const std::vector<std::string>& args, const std::set<std::string>& with_value);

// A whole number from min to max, or a UsageError naming the option.
int parse_int_option(const std::string& option, const std::string& text, int min, int max);

}  // namespace vfrecord
