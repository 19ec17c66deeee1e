// The screens that the window test shows: drawn on a PC by the window probe (on the
// window front end) and by the test (on a front end without a screen) for the expected
// picture.
#pragma once

#include "pc/pc.h"

namespace sdl_e2e {

// Text mode 3: frames of both box-drawing styles, shades, all 16 colours on 8
// backgrounds, Cyrillic text, a changed palette entry, one blinking mark and the cursor.
void draw_text_scene(pc::Pc& pc);
// Graphics mode 16: colour bands, one-pixel checks and lines, and text in the PC font.
void draw_graphics_scene(pc::Pc& pc);
// The palette step that follows the graphics scene (only the palette changes).
void change_graphics_palette(pc::Pc& pc);

}  // namespace sdl_e2e
