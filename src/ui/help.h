// The help screen from "help.ini", or from another file of its format: every line one
// row of a bordered page.
#pragma once

#include <cstdint>

#include "pc/dos_file.h"

namespace vfs {

struct Station;

// 0 after the page was shown, -11 when "help.ini" cannot be opened.
int16_t show_help(Station& s);

// Shows the page that `page` holds until a key (or, with nobody at the station, a while)
// and brings the text screen back.
void show_help_page(Station& s, pc::DosFile& page);

}  // namespace vfs
