// Registers the front ends built into this program.
#pragma once

#include <string>
#include <vector>

namespace frontends {

void register_builtin_frontends();
// The front ends to try in order when none is named: "sdl" when a display is set (and
// the window front end is built), then "tty".
std::vector<std::string> default_frontend_names();

}  // namespace frontends
