// One command of vfrecord as data: its name, what it takes between the options, its
// options, the prose of its help and the function that runs it. The parser reads which
// options carry values, their allowed values and defaults from the row, and the help
// texts are generated from it, so an option is declared in one place only.
#pragma once

#include <cstddef>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace vfrecord {

struct CommandLine;

struct OptionRow {
  const char* name;                       // "--format" or "-o"
  const char* value_name;                 // the value as help shows it when no allowed values are listed
  const char* help;                       // one line
  std::vector<std::string> allowed = {};  // the only values taken; empty: any
  const char* default_value = nullptr;    // what the command sees when the option is left out
  const char* missing = nullptr;          // the usage error when it is left out; nullptr: optional
};

// The arguments that are no options: how many the command takes, and the usage error
// when another number is given.
struct OperandRule {
  const char* synopsis;  // "FILE..." or "FILE.json"
  std::size_t min;
  std::size_t max;
  const char* miscount;
};
inline constexpr std::size_t kAnyNumber = std::numeric_limits<std::size_t>::max();

struct CommandRow {
  const char* name;
  OperandRule operands;
  const char* summary;      // one line in the program's help
  const char* description;  // the paragraph of the command's help, lines ended
  std::vector<OptionRow> options;
  // The exit status: 0 done, 1 a file that is damaged, refused or cannot be read or
  // written; a bad command line throws UsageError (status 2).
  int (*run)(const CommandLine& line, std::ostream& out, std::ostream& err);
};

}  // namespace vfrecord
