// The commands of vfrecord. Each takes the arguments after its name and writes to out
// and err; it returns the exit status: 0 done, 1 a file that is damaged or cannot be
// read or written, and it throws UsageError (status 2) for a bad command line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vfrecord {

using Args = std::vector<std::string>;

int run_show(const Args& args, std::ostream& out, std::ostream& err);
int run_export(const Args& args, std::ostream& out, std::ostream& err);
int run_import(const Args& args, std::ostream& out, std::ostream& err);
int run_check(const Args& args, std::ostream& out, std::ostream& err);
int run_render(const Args& args, std::ostream& out, std::ostream& err);

// The whole program: the command name first. Reports a UsageError as one line.
int run_vfrecord(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace vfrecord
