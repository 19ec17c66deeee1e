// The results view's chart frame and its three diagrams. Each diagram reads the current
// record and the scale in ResultsState, draws on the screen as it is, and waits for
// nothing.
#pragma once

#include <cstdint>

namespace vfs {

struct Station;

struct InnerBox {
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;
};

// Draws the frame with its ticks and dot grid around the outer box; returns the inner box.
InnerBox chart_frame(Station& s, int16_t x0, int16_t y0, int16_t x1, int16_t y1);

int16_t eye_fields_diagram(Station& s, int16_t left, int16_t top, int16_t right, int16_t bottom);
int16_t grid_fields_diagram(Station& s, int16_t left, int16_t top, int16_t right, int16_t bottom);
int16_t quadrant_bar_charts(Station& s);

}  // namespace vfs
