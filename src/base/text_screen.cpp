/*
 * Copies page 0 of the colour text memory aside as raw bytes and puts it back. The two ways back
 * differ only in the order of their steps; one of them refills page 0 while page 1 is shown.
 */
#include "base/text_screen.h"

#include <algorithm>

#include "station.h"

namespace vfs {

SavedTextScreen save_text_screen(Station& s) {
  SavedTextScreen saved{};
  std::ranges::copy(s.text_screen(), saved.begin());
  return saved;
}

void put_text_screen(Station& s, const SavedTextScreen& saved) { std::ranges::copy(saved, s.text_screen().begin()); }

void restore_text_screen(Station& s, const SavedTextScreen& saved) {
  s.pc.set_video_mode(-1);
  s.pc.show_cursor(false);
  s.pc.remap_all_palette(s.config.text_palette);
  put_text_screen(s, saved);
}

void restore_text_screen_behind_page_one(Station& s, const SavedTextScreen& saved) {
  s.pc.set_video_mode(-1);
  s.pc.show_cursor(false);
  // Page 1 stays visible while page 0 is refilled and recoloured, so the redraw is not seen.
  s.pc.set_visual_page(1);
  put_text_screen(s, saved);
  s.pc.remap_all_palette(s.config.text_palette);
  s.pc.set_visual_page(0);
}

DisplayTextScreen::DisplayTextScreen(Station& s) : s_(s), saved_(save_text_screen(s)) {}

DisplayTextScreen::~DisplayTextScreen() { restore_text_screen_behind_page_one(s_, saved_); }

}  // namespace vfs
