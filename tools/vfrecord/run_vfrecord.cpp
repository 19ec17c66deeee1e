/*
 * Dispatches vfrecord's arguments: help requests print usage, a known command's words are parsed
 * and its run is called, and anything else is reported on standard error. The exit status is 2 for
 * a missing or unknown command and for any UsageError, 0 for help, and otherwise what the command
 * returns. That status then passes through status_after_streams together with the program or
 * command name.
 */
#include "command_line.h"
#include "commands.h"
#include "output_streams.h"
#include "shown_in_message.h"
#include "usage_text.h"

namespace vfrecord {

namespace {

const CommandRow* find_command(const std::string& name) {
  for (const CommandRow& row : command_table())
    if (name == row.name) return &row;
  return nullptr;
}

int run_command_line(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << "vfrecord: no command (try vfrecord --help)\n";
    return 2;
  }
  // "help FOO" prints FOO's usage when FOO is a command and the program's usage otherwise; help
  // always exits 0.
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    const CommandRow* command = args.size() > 1 ? find_command(args[1]) : nullptr;
    out << (command ? command_usage(*command) : program_usage(command_table()));
    return 0;
  }
  const CommandRow* command = find_command(args[0]);
  if (!command) {
    err << "vfrecord: unknown command '" << shown_in_message(args[0]) << "' (try vfrecord --help)\n";
    return 2;
  }
  try {
    const CommandLine line = parse_command_line(*command, {args.begin() + 1, args.end()});
    if (line.help) return out << command_usage(*command), 0;
    return command->run(line, out, err);
  } catch (const UsageError& e) {
    // Both parsing errors and UsageErrors thrown by the command's run, such as a missing file or a
    // bad --scale, end here with status 2.
    err << "vfrecord " << args[0] << ": " << e.what() << "\n";
    return 2;
  }
}

}  // namespace

int run_vfrecord(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const int status = run_command_line(args, out, err);
  // The command is looked up again only to name it in what status_after_streams reports.
  const CommandRow* command = args.empty() ? nullptr : find_command(args[0]);
  return status_after_streams(status, command ? std::string("vfrecord ") + command->name : "vfrecord", out, err);
}

}  // namespace vfrecord
