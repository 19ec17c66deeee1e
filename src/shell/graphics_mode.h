// The pattern of the graphics actions (test run, results display, points display): the
// text screen is copied aside, the graphics mode of the tests is set, and afterwards the
// start-up text mode, the text screen and the text palette come back.
#pragma once

#include <array>
#include <cstdint>

#include "pc/text_pages.h"

namespace vfs {

struct Station;

using SavedTextScreen = std::array<uint8_t, pc::kTextPageBytes>;

SavedTextScreen save_text_screen(Station& s);

// Sets the mode that graphics_mode_index picks from VideoModeTable; false when the index
// leaves the table or the PC has no such graphics mode (nothing may then be drawn: it
// would land in a text page).
bool enter_graphics_mode(Station& s);

// Back to the start-up mode with the cursor hidden; page 0 is filled again while page 1
// is shown, then the text palette is applied and page 0 shown.
void restore_text_screen_behind_page_one(Station& s, const SavedTextScreen& saved);

}  // namespace vfs
