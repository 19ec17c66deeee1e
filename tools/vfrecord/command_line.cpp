#include "command_line.h"

#include <charconv>

namespace vfrecord {

const std::string* CommandLine::value(const std::string& option) const {
  auto it = values.find(option);
  return it == values.end() ? nullptr : &it->second;
}

CommandLine parse_command_line(const std::vector<std::string>& args, const std::set<std::string>& with_value) {
  CommandLine c;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    if (arg == "--help" || arg == "-h") {
      c.help = true;
      continue;
    }
    if (arg.size() < 2 || arg[0] != '-') {
      c.files.push_back(arg);
      continue;
    }
    std::string value;
    bool has_value = false;
    if (auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      has_value = true;
    }
    if (!with_value.count(arg)) throw UsageError("unknown option " + arg);
    if (!has_value) {
      if (i + 1 >= args.size()) throw UsageError("option " + arg + " needs a value");
      value = args[++i];
    }
    if (c.values.count(arg)) throw UsageError("option " + arg + " given twice");
    c.values[arg] = value;
  }
  return c;
}

int parse_int_option(const std::string& option, const std::string& text, int min, int max) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || end != text.data() + text.size() || v < min || v > max) {
    throw UsageError(option + " takes a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                     ", not '" + text + "'");
  }
  return v;
}

}  // namespace vfrecord
