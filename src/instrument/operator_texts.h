// The operator console's own texts, shipped as station files in the tour's formats and
// code page: its help page (op_help.ini, as help.ini) and its main screen with its
// description rows and function-key bar (op_menu.ini, one screen as in menu.ini). A file
// that is missing, or a menu file without a screen, gives way to the same text built in.
#pragma once

#include <string>
#include <string_view>

#include "pc/dos_file.h"
#include "ui/ui_state.h"

namespace vfs {

struct Station;

inline constexpr std::string_view kOperatorHelpFile = "op_help.ini";
inline constexpr std::string_view kOperatorMenuFile = "op_menu.ini";

// The built-in texts: the shipped files' bytes, with LF line ends.
std::string built_in_operator_help();
std::string built_in_operator_menu();

// The help page to show: the file, or the built-in text.
pc::DosFilePtr open_operator_help(Station& s);

// Reads the operator's main screen into `model` (its screen 1).
void load_operator_menu(Station& s, MenuModel& model);

}  // namespace vfs
