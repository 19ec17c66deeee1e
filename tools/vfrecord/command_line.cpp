/*
 * Turns an argument list into a CommandLine by matching it against a CommandRow. Options are
 * looked up by exact name in the row, checked against their allowed values and stored once each;
 * any other argument is an operand. The operand count and the required options are checked only
 * after the whole list is read, and not at all when help was asked.
 */
#include "command_line.h"

#include <charconv>

#include "shown_in_message.h"

namespace vfrecord {

namespace {

const OptionRow* find_option(const CommandRow& command, const std::string& name) {
  for (const OptionRow& row : command.options)
    if (name == row.name) return &row;
  return nullptr;
}

// An empty allowed list takes any value; otherwise the value must equal one of the allowed ones
// exactly, case included.
void check_allowed(const OptionRow& row, const std::string& value) {
  if (row.allowed.empty()) return;
  for (const std::string& v : row.allowed)
    if (v == value) return;
  throw UsageError(std::string(row.name) + " is " + spoken_list(row.allowed) + ", not '" + shown_in_message(value) +
                   "'");
}

}  // namespace

// A given value wins over the row's default, even an empty one such as "--format=".
std::optional<std::string> CommandLine::value(const std::string& option) const {
  if (auto it = values.find(option); it != values.end()) return it->second;
  if (const OptionRow* row = command ? find_option(*command, option) : nullptr; row && row->default_value)
    return row->default_value;
  return std::nullopt;
}

CommandLine parse_command_line(const CommandRow& command, const std::vector<std::string>& args) {
  CommandLine c;
  c.command = &command;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    // After "--" every argument is an operand: a file may be named "-x.OP4".
    if (arg == "--" && !options_ended) {
      options_ended = true;
      continue;
    }
    if (options_ended) {
      c.operands.push_back(arg);
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      c.help = true;
      continue;
    }
    // A lone "-", or any word that does not start with '-', is an operand.
    if (arg.size() < 2 || arg[0] != '-') {
      c.operands.push_back(arg);
      continue;
    }
    std::string value;
    bool has_value = false;
    // Only a long option splits at '=': "--format=csv" gives "--format" and "csv", while "-o=x"
    // stays one name and is an unknown option.
    if (auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      has_value = true;
    }
    const OptionRow* row = find_option(command, arg);
    if (!row) throw UsageError("unknown option " + shown_in_message(arg));
    if (!has_value) {
      if (i + 1 >= args.size()) throw UsageError("option " + arg + " needs a value");
      // Without '=', the next argument is the value, even when it starts with '-'.
      value = args[++i];
    }
    if (c.values.count(arg)) throw UsageError("option " + arg + " given twice");
    check_allowed(*row, value);
    c.values[arg] = value;
  }
  if (c.help) return c;
  const OperandRule& operands = command.operands;
  if (c.operands.size() < operands.min || c.operands.size() > operands.max) throw UsageError(operands.miscount);
  for (const OptionRow& row : command.options)
    if (row.missing && !c.values.count(row.name)) throw UsageError(row.missing);
  return c;
}

int parse_int_option(const std::string& option, const std::string& text, int min, int max) {
  int v = 0;
  // The whole text must be consumed, so "12x", " 12" or an empty text fails, as does a number
  // outside min..max or outside int.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || end != text.data() + text.size() || v < min || v > max) {
    throw UsageError(option + " takes a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                     ", not '" + shown_in_message(text) + "'");
  }
  return v;
}

}  // namespace vfrecord
