// Reading "menu.ini" into the MenuModel.
#pragma once

#include <cstdint>

namespace vfs {

struct Station;

int16_t load_menu_file(Station& s);

}  // namespace vfs
