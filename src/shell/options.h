// The command line of the station program.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontends/frontend.h"

namespace vfs {

struct Options {
  std::optional<std::string> frontend;
  std::optional<std::string> dir;
  std::vector<std::pair<char, std::string>> drives;
  frontends::FrontendOptions frontend_options;
  bool help = false;
  bool version = false;
};

// Nothing, with a one-line reason in error, for a bad command line.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error);
std::string usage_text();

}  // namespace vfs
