/*
 * Default child wait, through the process helper, and default line output to standard error.
 */
#include "pc/host.h"

#include <cstdio>
#include <string>

#include "pc/process.h"

namespace pc {

int Host::wait_child(int pid) { return wait_for_child(pid); }

void Host::say(std::string_view line) { std::fprintf(stderr, "%s\n", std::string(line).c_str()); }

}  // namespace pc
