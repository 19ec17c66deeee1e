// The command line of the station program: one table of options gives the parser and
// the text of --help.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontends/frontend.h"
#include "pc/keyboard.h"

namespace vfs {

struct Options {
  std::optional<std::string> frontend;
  std::optional<std::string> dir;
  std::vector<std::pair<char, std::string>> drives;
  frontends::FrontendOptions frontend_options;
  bool operator_mode = false;             // the operator console instead of the tour
  int presentations = 3;                  // of each (point, level) pair in an operator's test
  std::optional<pc::PcKey> response_key;  // answers in an operator's test
  bool help = false;
  bool version = false;
};

// Nothing, with a one-line reason in error, for a bad command line. A front end must be
// one of frontend_names (the registry's), so a wrong name is refused before anything runs.
std::optional<Options> parse_options(const std::vector<std::string>& args,
                                     const std::vector<std::string>& frontend_names, std::string& error);
// The text of --help, from the same table as the parser.
std::string usage_text();

}  // namespace vfs
