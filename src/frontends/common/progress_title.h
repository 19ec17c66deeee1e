// The title a front end gives its window or terminal: the program's name, and while a
// test runs the line the station shows the operator about it (pc::Host::show_progress).
// The terminal's title goes in an escape sequence, so the title never holds a control
// character that could end that sequence early or start another.
#pragma once

#include <string>
#include <string_view>

namespace frontends {

inline constexpr std::string_view kProgramTitle = "vfstation";

// "vfstation", or "vfstation - NOTE" with every control character of the note dropped.
std::string progress_title(std::string_view note);

// The xterm sequence (OSC 2) that makes `title` the terminal's title.
std::string terminal_title_sequence(std::string_view title);

}  // namespace frontends
