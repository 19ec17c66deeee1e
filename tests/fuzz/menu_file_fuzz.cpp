// Fuzz target: "menu.ini" is loaded into the menu model and every screen in it is drawn
// and marked. The model must stay consistent and the drawing must stay on the screen.
#include <cstdlib>

#include "fuzz_station.h"
#include "require.h"
#include "ui/menu_file.h"
#include "ui/screen.h"

using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::write_file("menu.ini", data, size);
  auto f = std::make_unique<fuzzing::FuzzStation>();
  vfs::Station& s = f->station;
  vfs::load_menu_file(s);

  const auto& model = s.ui.menu_model;
  const int screens = model[0];
  require(screens >= 0 && screens <= 39);
  for (int n = 1; n <= screens; ++n) {
    int start = model[static_cast<std::size_t>(n)];
    require(start >= 40 && start < static_cast<int>(model.size()));
    for (int section = 0; section < 4; ++section) {
      int offset = model[static_cast<std::size_t>(start + section)];
      require(offset == 0 || (offset >= 14 && start + offset < static_cast<int>(model.size())));
    }
  }
  for (int n = 1; n <= screens + 1; ++n) {
    s.ui.current_screen = static_cast<int16_t>(n);
    s.stimulus.preset_number = static_cast<int16_t>(n);
    vfs::draw_screen(s);
    for (int k : {1, 4, 10, 0, 11, -4, -32768, 32767}) vfs::mark_function_key(s, static_cast<int16_t>(k));
  }
  return 0;
}
