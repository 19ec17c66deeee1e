/*
 * Copies the text screen aside, enters the tests' graphics mode, and later restores the start-up
 * mode, the saved screen and the text palette.
 */
#include "shell/graphics_mode.h"

#include <algorithm>

#include "station.h"

namespace vfs {

SavedTextScreen save_text_screen(Station& s) {
  SavedTextScreen saved{};
  std::ranges::copy(s.text_screen(), saved.begin());
  return saved;
}

bool enter_graphics_mode(Station& s) {
  const int index = s.config.test_settings.graphics_mode_index;
  if (index < 0 || index >= static_cast<int>(kVideoModeTable.size())) return false;
  // A table entry that sets only a text mode also returns false, because the PC must report
  // graphics afterwards.
  return s.pc.set_video_mode(kVideoModeTable[static_cast<std::size_t>(index)]) && s.pc.video().graphics();
}

void restore_text_screen_behind_page_one(Station& s, const SavedTextScreen& saved) {
  s.pc.set_video_mode(-1);
  s.pc.show_cursor(false);
  s.pc.set_visual_page(1);
  std::ranges::copy(saved, s.text_screen().begin());
  s.pc.remap_all_palette(s.config.text_palette);
  s.pc.set_visual_page(0);
}

}  // namespace vfs
