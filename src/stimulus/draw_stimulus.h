// Draws a stimulus: element_count elements, element 1 at (x, y) and the others on a
// circle of pattern_radius_mm around it (for five: below, left, above, right), each as a
// pixel, a 2 x 2 block, a filled rectangle or a filled ellipse by the area of the
// stimulus box.
#pragma once

#include <cstdint>

namespace vfs {

struct Station;

// colour >= 0: each element in its own colour byte (modulo 16); colour = -p - 1: every
// element in palette index p. Returns 0.
int16_t draw_stimulus(Station& s, int16_t colour, int16_t x, int16_t y);

}  // namespace vfs
