// Reading "menu.ini" into the MenuModel, and any file of its format into a model.
#pragma once

#include <cstdint>

#include "pc/dos_file.h"
#include "ui/ui_state.h"

namespace vfs {

struct Station;

int16_t load_menu_file(Station& s);

// Empties `model` and reads the screens of `f` into it (cell 0: how many were read).
void read_menu_file(pc::DosFile& f, MenuModel& model);

}  // namespace vfs
