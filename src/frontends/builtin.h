// Registers the front ends built into this program.
#pragma once

#include <string>

namespace frontends {

void register_builtin_frontends();
// "sdl" when a display is there (and the window front end is built), else "tty" when
// built, else empty.
std::string default_frontend_name();

}  // namespace frontends
