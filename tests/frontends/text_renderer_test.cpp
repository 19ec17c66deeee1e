/*
 * Checks render_screen, which turns a text or graphics ScreenView into an indexed picture. A text
 * page of 80 × 25 cells, two bytes each, becomes 640 × 350 pixels in cells 8 wide and 14 high.
 * Colours come from the attribute byte, and the blink flag decides whether blinking characters and
 * the cursor show. TextScreen fills the page and reads back one pixel row of a cell as a string.
 */
#include "frontends/common/text_renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using frontends::IndexedPicture;
using frontends::ScreenView;

struct TextScreen {
  // Blank cells with attribute 0x07, and no cursor, so only what a test puts in is drawn.
  TextScreen() {
    for (std::size_t i = 0; i < page.size(); i += 2) page[i] = ' ', page[i + 1] = 0x07;
    view.text = page;
    view.cursor_visible = false;
  }
  void put(int row, int col, uint8_t ch, uint8_t attr) {
    page[static_cast<std::size_t>((row * 80 + col) * 2)] = ch;
    page[static_cast<std::size_t>((row * 80 + col) * 2 + 1)] = attr;
  }
  // One pixel row of a cell, '#' for colour fg, '.' for colour bg.
  std::string line(const IndexedPicture& p, int row, int col, int y, uint8_t fg, uint8_t bg) const {
    std::string out;
    for (int x = 0; x < 8; ++x) {
      // Row of the cell times 14 plus y, and column times 8 plus x, in a picture of p.width
      // pixels.
      const uint8_t v = p.pixels[static_cast<std::size_t>((row * 14 + y) * p.width + col * 8 + x)];
      // '?' marks any colour other than the two expected, so stray colours fail the comparison.
      out.push_back(v == fg ? '#' : v == bg ? '.' : '?');
    }
    return out;
  }
  std::array<uint8_t, 4000> page{};
  ScreenView view;
};

TEST(TextRenderer, DrawsCellsEightPixelsWideInTheAttributeColours) {
  TextScreen s;
  s.put(2, 5, 0xC4, 0x1E);  // horizontal line, yellow on blue
  IndexedPicture p;
  frontends::render_screen(s.view, true, p);
  EXPECT_EQ(p.width, 640);
  EXPECT_EQ(p.height, 350);
  // Attribute 0x1E: background 1, foreground 14. The line fills only pixel row 7 of the cell.
  for (int y = 0; y < 14; ++y) EXPECT_EQ(s.line(p, 2, 5, y, 14, 1), y == 7 ? "########" : "........") << y;
}

TEST(TextRenderer, BlinkingCharactersShowTheirBackgroundInTheOffPhase) {
  TextScreen s;
  s.put(0, 0, 0xDB, 0xF4);  // full block, blinking, red on light grey (bits 4-6: 7)
  IndexedPicture on, off;
  frontends::render_screen(s.view, true, on);
  frontends::render_screen(s.view, false, off);
  EXPECT_EQ(s.line(on, 0, 0, 5, 4, 7), "########");
  // In the off phase the cell shows background 7 where the block was.
  EXPECT_EQ(s.line(off, 0, 0, 5, 4, 7), "........");
}

TEST(TextRenderer, TheCursorBlinksInTheForegroundColour) {
  TextScreen s;
  s.put(24, 79, ' ', 0x2A);
  s.view.cursor_visible = true;
  // The position counts from one here: row 25, column 80 is drawn in cell 24, 79.
  s.view.cursor_row = 25;
  s.view.cursor_col = 80;
  IndexedPicture on, off;
  frontends::render_screen(s.view, true, on);
  frontends::render_screen(s.view, false, off);
  // Attribute 0x2A gives foreground 10 on background 2. The cursor fills pixel rows 11 and 12 of
  // the cell, not row 13.
  EXPECT_EQ(s.line(on, 24, 79, 11, 10, 2), "########");
  EXPECT_EQ(s.line(on, 24, 79, 12, 10, 2), "########");
  EXPECT_EQ(s.line(on, 24, 79, 13, 10, 2), "........");
  EXPECT_EQ(s.line(off, 24, 79, 11, 10, 2), "........");
}

TEST(TextRenderer, GraphicsScreensPassThrough) {
  std::vector<uint8_t> pixels(320 * 200, 0);
  pixels[5] = 9;
  ScreenView v;
  v.graphics = true;
  v.width = 320;
  v.height = 200;
  v.pixels = pixels;
  IndexedPicture p;
  // A graphics view is copied pixel for pixel, at its own size, whatever the blink flag.
  frontends::render_screen(v, true, p);
  EXPECT_EQ(p.width, 320);
  EXPECT_EQ(p.height, 200);
  EXPECT_EQ(p.pixels, pixels);
}

}  // namespace
