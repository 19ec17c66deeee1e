// The help screen from "help.ini".
#pragma once

#include <cstdint>

namespace vfs {

struct Station;

// 0 after the page was shown, -11 when "help.ini" cannot be opened.
int16_t show_help(Station& s);

}  // namespace vfs
