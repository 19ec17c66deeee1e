// The terminal front end: the station in a text terminal (24-bit colour, UTF-8). The
// terminal is put into raw mode on the alternate screen and restored on every way out;
// a job stop (SIGTSTP) gives it back to the shell until the job goes on, and then the
// whole screen is drawn again.
#pragma once

#include <memory>
#include <string>

#include "frontends/frontend.h"

namespace frontends {

std::unique_ptr<Frontend> make_tty_frontend(const FrontendOptions& options, std::string& error);

}  // namespace frontends
