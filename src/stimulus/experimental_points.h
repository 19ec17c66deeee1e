// The experimental points display: a map of the stimulus points that the ring codes in
// force define, with the rings numbered and an estimate of how long a test over these
// points takes (for a full-length test, the trials it runs and a range of durations:
// stimulus/test_duration.h), shown in the graphics mode of the tests until a key or
// about 5 s.
#pragma once

#include <cstdint>

namespace vfs {

struct Station;

// The action: saves the text screen, shows the map in the tests' graphics mode with the
// mode's own palette, and brings the text screen and text palette back unchanged. Does
// nothing for a current record whose test code truncates to 4, and shows nothing (but
// still restores the text screen) when the tests' graphics mode cannot be set. Returns 0.
int16_t show_experimental_points(Station& s);

// Draws the map on the graphics screen in force and waits for a key or the time-out.
// Returns 0.
int16_t draw_experimental_points(Station& s);

}  // namespace vfs
