// The graphics mode of the graphics actions (test run, results display, points
// display), picked from VideoModeTable by the test settings.
#pragma once

namespace vfs {

struct Station;

// Sets the mode that graphics_mode_index picks from VideoModeTable; false when the index
// leaves the table or the PC has no such graphics mode (nothing may then be drawn: it
// would land in a text page).
bool enter_graphics_mode(Station& s);

}  // namespace vfs
