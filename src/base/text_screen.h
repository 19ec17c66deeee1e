// The text screen copied aside and brought back around anything that replaces it (the
// graphics actions, the help page): a copy of page 0 of the colour text memory, the two
// ways back to the start-up text mode that the actions use, and a guard for the displays.
#pragma once

#include <array>
#include <cstdint>

#include "pc/text_pages.h"

namespace vfs {

struct Station;

using SavedTextScreen = std::array<uint8_t, pc::kTextPageBytes>;

SavedTextScreen save_text_screen(Station& s);

// Copies the saved cells back into page 0, nothing else.
void put_text_screen(Station& s, const SavedTextScreen& saved);

// The test run: back to the start-up mode with the cursor hidden and the text palette
// applied, then the cells straight into page 0 (no page switching).
void restore_text_screen(Station& s, const SavedTextScreen& saved);

// The displays: back to the start-up mode with the cursor hidden; page 0 is filled
// again while page 1 is shown, then the text palette is applied and page 0 shown.
void restore_text_screen_behind_page_one(Station& s, const SavedTextScreen& saved);

// A display's text screen: saved when the guard is made and brought back behind page
// one when it goes, also when a stop request unwinds through the display, so that
// shutdown finds the text screen as after a test. Bringing it back never waits, so it
// cannot be asked to stop.
class DisplayTextScreen {
 public:
  explicit DisplayTextScreen(Station& s);
  ~DisplayTextScreen();
  DisplayTextScreen(const DisplayTextScreen&) = delete;
  DisplayTextScreen& operator=(const DisplayTextScreen&) = delete;

 private:
  Station& s_;
  SavedTextScreen saved_;
};

}  // namespace vfs
