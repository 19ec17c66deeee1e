/*
 * Draws the test screens through the PC's own calls, so that a window and a screenless renderer
 * can be given the same picture. The text scene writes character and attribute bytes straight into
 * text page 0 through put and frame. The graphics scene fills the pixel buffer and then draws
 * lines and text over it. change_graphics_palette only remaps palette entries and is meant to
 * follow the graphics scene.
 */
#include "tests/frontends/sdl/e2e/scenes.h"

#include <string>

namespace sdl_e2e {

namespace {

// Each cell is two bytes, character then attribute, 80 per row; row 2, column 4 starts at byte
// (2*80+4)*2 = 328. Text stops at column 80, while rows are not checked.
void put(pc::Pc& pc, int row, int col, std::string_view bytes, uint8_t attribute) {
  auto page = pc.text_page(0);
  for (std::size_t i = 0; i < bytes.size() && col + static_cast<int>(i) < 80; ++i) {
    auto cell = static_cast<std::size_t>((row * 80 + col + static_cast<int>(i)) * 2);
    page[cell] = static_cast<uint8_t>(bytes[i]);
    page[cell + 1] = attribute;
  }
}

// Edge loops skip the end cells, which the four corner writes then fill.
void frame(pc::Pc& pc, int top, int left, int bottom, int right, const char* corners_and_lines, uint8_t attribute) {
  // corners_and_lines: top-left, top-right, bottom-left, bottom-right, horizontal, vertical
  const auto* c = reinterpret_cast<const unsigned char*>(corners_and_lines);
  for (int col = left + 1; col < right; ++col) {
    put(pc, top, col, std::string(1, static_cast<char>(c[4])), attribute);
    put(pc, bottom, col, std::string(1, static_cast<char>(c[4])), attribute);
  }
  for (int row = top + 1; row < bottom; ++row) {
    put(pc, row, left, std::string(1, static_cast<char>(c[5])), attribute);
    put(pc, row, right, std::string(1, static_cast<char>(c[5])), attribute);
  }
  put(pc, top, left, std::string(1, static_cast<char>(c[0])), attribute);
  put(pc, top, right, std::string(1, static_cast<char>(c[1])), attribute);
  put(pc, bottom, left, std::string(1, static_cast<char>(c[2])), attribute);
  put(pc, bottom, right, std::string(1, static_cast<char>(c[3])), attribute);
}

}  // namespace

void draw_text_scene(pc::Pc& pc) {
  pc.set_video_mode(3);
  pc.set_text_color(7);
  pc.clear_screen();
  frame(pc, 0, 0, 24, 79, "\xC9\xBB\xC8\xBC\xCD\xBA", 0x1F);  // double lines
  frame(pc, 2, 4, 8, 40, "\xDA\xBF\xC0\xD9\xC4\xB3", 0x1E);   // single lines
  // "Поле зрения" and "ЁЖЩЯ ёжщя" in code page 866.
  put(pc, 4, 8, "\x8F\xAE\xAB\xA5 \xA7\xE0\xA5\xAD\xA8\xEF", 0x1E);
  put(pc, 6, 8, "\xF0\x86\x99\x9F \xF1\xA6\xE9\xEF", 0x4F);
  put(pc, 4, 44, "\xB0\xB0\xB1\xB1\xB2\xB2\xDB\xDB\xDC\xDC\xDF\xDF", 0x0E);
  // The attribute is bg<<4|fg, so bg 2 with fg 5 gives 0x25. Backgrounds below 8 keep bit 7 clear,
  // which leaves 0xCE as the only attribute here with it set.
  for (int bg = 0; bg < 8; ++bg)
    for (int fg = 0; fg < 16; ++fg)
      put(pc, 10 + bg, 4 + fg * 3,
          "\x04"
          "A",
          static_cast<uint8_t>(bg << 4 | fg));
  // The blinking mark, and the cursor under it.
  put(pc, 20, 10, "\x10 Blink \x11", 0xCE);
  pc.set_text_position(22, 12);
  pc.show_cursor(true);
  // A text palette of the station's own.
  pc.remap_palette(1, pc::rgb6(10, 20, 50));
}

void draw_graphics_scene(pc::Pc& pc) {
  pc.set_video_mode(16);
  auto& v = pc.video();
  const int w = v.width();
  const int h = v.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Bands of 40 by 50 pixels; x=85, y=120 gives colour 2+2=4.
      uint8_t c = static_cast<uint8_t>((x / 40 + y / 50) % 16);
      // One-pixel checks and stripes show any scaling error.
      if (x >= 400 && x < 480 && y >= 100 && y < 180) c = ((x + y) % 2) ? 15 : 0;
      // The colour alternates by row, giving one-pixel horizontal stripes.
      if (y >= 200 && y < 260 && x >= 400 && x < 480) c = (y % 2) ? 12 : 1;
      // One palette index byte per pixel, row-major.
      v.pixels()[static_cast<std::size_t>(y * w + x)] = c;
    }
  pc.set_color(15);
  pc.move_to(0, 0);
  pc.line_to(w - 1, h - 1);
  pc.move_to(0, h - 1);
  pc.line_to(w - 1, 0);
  pc.set_text_color(14);
  pc.set_text_position(2, 3);
  pc.output_text("\x8F\xAE\xAB\xA5 \xA7\xE0\xA5\xAD\xA8\xEF \xC9\xCD\xBB");
}

void change_graphics_palette(pc::Pc& pc) {
  // Entry 15 is the colour of the diagonals and checks, so they change while the layout stays the
  // same.
  pc.remap_palette(15, pc::rgb6(63, 0, 0));
  pc.remap_palette(3, pc::rgb6(0, 63, 20));
}

}  // namespace sdl_e2e
