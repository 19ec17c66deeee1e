#include <map>

#include "command_line.h"
#include "commands.h"
#include "usage_text.h"

namespace vfrecord {

int run_vfrecord(const Args& args, std::ostream& out, std::ostream& err) {
  using Command = int (*)(const Args&, std::ostream&, std::ostream&);
  static const std::map<std::string, Command> commands = {
      {"show", run_show}, {"export", run_export}, {"import", run_import}, {"check", run_check}, {"render", run_render}};
  if (args.empty()) {
    err << "vfrecord: no command (try vfrecord --help)\n";
    return 2;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    if (args.size() > 1 && command_usage(args[1])) {
      out << *command_usage(args[1]);
    } else {
      out << program_usage();
    }
    return 0;
  }
  auto it = commands.find(args[0]);
  if (it == commands.end()) {
    err << "vfrecord: unknown command '" << args[0] << "' (try vfrecord --help)\n";
    return 2;
  }
  try {
    return it->second(Args(args.begin() + 1, args.end()), out, err);
  } catch (const UsageError& e) {
    err << "vfrecord " << args[0] << ": " << e.what() << "\n";
    return 2;
  }
}

}  // namespace vfrecord
