// What this run of the program is: its version and the front end that shows it. Only
// reports (the trial journals) read them; nothing the station does depends on them.
#pragma once

#include <string>

namespace vfs {

struct ProgramRun {
  std::string version = "0";
  std::string frontend_name;
};

}  // namespace vfs
