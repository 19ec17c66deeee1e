// Turns what a ScreenView shows into indexed pixels (palette indexes 0..15): a text page
// drawn with the PC font in 8-pixel-wide cells of the view's cell height (640 x 350 for
// 8 x 14 cells), or the graphics framebuffer as it is. Front ends that show pictures
// (the window, graphics snapshots, tests) all use this one renderer.
#pragma once

#include <cstdint>
#include <vector>

#include "frontends/frontend.h"

namespace frontends {

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width x height palette indexes
};

// blink_on: the phase of blinking characters (attribute bit 7) and of the cursor; in the
// off phase a blinking character shows only its background.
void render_screen(const ScreenView& view, bool blink_on, IndexedPicture& out);

}  // namespace frontends
