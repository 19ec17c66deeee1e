// Text written into graphics modes: cells of the PC font at the text position, in the
// text colour, opaque on palette index 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/pc.h"
#include "support/test_station.h"

namespace {

using Picture = std::vector<std::string>;

// Holds the test front end and a Pc rooted at "/". The front end is declared first, so it is built
// before the Pc that takes it.
struct GraphicsPc {
  explicit GraphicsPc(int16_t mode) : pc(frontend, "/") {
    pc.set_video_mode(mode);
  }
  // The cell at a 1-based text position, '#' for the colour given, '.' for index 0,
  // '?' for anything else.
  Picture cell(int row, int col, uint8_t colour) const {
    // The ScreenView is one palette index per pixel, row after row. Each text cell is 8 pixels
    // wide and cell_height pixels tall.
    const pc::ScreenView v = pc.screen();
    Picture out;
    for (int y = 0; y < v.cell_height; ++y) {
      std::string line;
      for (int x = 0; x < 8; ++x) {
        // With cell height 14 and width 640, row 3, column 5 and y 0 give (2*14 + 0)*640 + 4*8 =
        // 17952.
        const uint8_t p =
            v.pixels[static_cast<std::size_t>(((row - 1) * v.cell_height + y) * v.width + (col - 1) * 8 + x)];
        line.push_back(p == colour ? '#' : p == 0 ? '.' : '?');
      }
      out.push_back(line);
    }
    return out;
  }
  std::pair<int, int> position() const {
    int16_t row = 0, col = 0;
    pc.get_text_position(row, col);
    return {row, col};
  }

  testing_support::TestFrontend frontend;
  pc::Pc pc;
};

// The pictures show 14-pixel cells for mode 16, 16-pixel cells for mode 18, and 8-pixel cells for
// modes 14 and 13. The same code gives the glyph of each mode's own height.
TEST(TextCells, GlyphsOfTheCellHeightOfEachMode) {
  struct Case {
    int16_t mode;
    Picture letter_a;  // code page 866 0x80, the Cyrillic capital A
  };
  const Case cases[] = {
      {16,
       {"........", "........", "...####.", "..##.##.", ".##..##.", "##...##.", "##...##.", "#######.", "##...##.",
        "##...##.", "##...##.", "........", "........", "........"}},
      {18,
       {"........", "........", "...####.", "..##.##.", ".##..##.", "##...##.", "##...##.", "#######.", "##...##.",
        "##...##.", "##...##.", "##...##.", "........", "........", "........", "........"}},
      {14, {"..#####.", ".##..##.", "##...##.", "##...##.", "#######.", "##...##.", "##...##.", "........"}},
      {13, {"..#####.", ".##..##.", "##...##.", "##...##.", "#######.", "##...##.", "##...##.", "........"}},
  };
  for (const Case& c : cases) {
    GraphicsPc g(c.mode);
    g.pc.set_text_color(12);
    g.pc.set_text_position(3, 5);
    g.pc.output_text("\x80");
    EXPECT_EQ(g.cell(3, 5, 12), c.letter_a) << "mode " << c.mode;
  }
}

TEST(TextCells, AreOpaqueAndAdvanceThePosition) {
  GraphicsPc g(16);
  auto& draw = g.pc.draw();
  draw.set_color(9);
  // Filling the whole 640x350 picture with colour 9 makes every cell the text never touched read
  // '?'. The '.' cells therefore prove the glyph background is written as index 0.
  draw.rectangle(true, 0, 0, 639, 349);
  g.pc.set_text_color(14);
  g.pc.set_text_position(2, 3);
  g.pc.output_text("\xdb\xc4 ");  // full block, horizontal line, blank
  EXPECT_EQ(g.cell(2, 3, 14), Picture(14, "########"));
  Picture line(14, "........");
  line[7] = "########";
  // The horizontal-line glyph lights only the eighth of its 14 pixel rows.
  EXPECT_EQ(g.cell(2, 4, 14), line);
  EXPECT_EQ(g.cell(2, 5, 14), Picture(14, "........"));
  EXPECT_EQ(g.cell(2, 6, 14), Picture(14, "????????"));  // untouched
  // Three characters written from column 3 leave the position at column 6.
  EXPECT_EQ(g.position(), (std::pair{2, 6}));
}

TEST(TextCells, WrapAtTheRightEdgeAndStartNewLines) {
  GraphicsPc g(16);
  g.pc.set_text_color(15);
  // Column 80 is the last one, so the second block wraps to row 5, column 1.
  g.pc.set_text_position(4, 80);
  g.pc.output_text("\xdb\xdb");
  EXPECT_EQ(g.cell(4, 80, 15), Picture(14, "########"));
  EXPECT_EQ(g.cell(5, 1, 15), Picture(14, "########"));
  EXPECT_EQ(g.position(), (std::pair{5, 2}));
  // The "\r" returns to column 1, so the last block lands on (6,1) and the position ends at (6,2).
  g.pc.output_text("\n\xdb\r\xdb");
  EXPECT_EQ(g.cell(6, 1, 15), Picture(14, "########"));
  EXPECT_EQ(g.position(), (std::pair{6, 2}));
}

TEST(TextCells, ALineFeedOnTheLastRowScrollsThePictureUp) {
  GraphicsPc g(16);
  g.pc.set_text_color(15);
  g.pc.set_text_position(25, 1);
  // On row 25 the line feed moves the picture up one text row, which takes the block to row 24 and
  // leaves row 25 at index 0. The position goes back to column 1 of row 25.
  g.pc.output_text("\xdb\n");
  EXPECT_EQ(g.cell(24, 1, 15), Picture(14, "########"));
  EXPECT_EQ(g.cell(25, 1, 15), Picture(14, "........"));
  EXPECT_EQ(g.position(), (std::pair{25, 1}));
}

TEST(TextCells, TheConsoleWritesTheSameCells) {
  GraphicsPc g(16);
  g.pc.set_text_color(10);
  g.pc.set_text_position(10, 10);
  // The "\a" rings the front end's bell and draws no cell, so the second block lands directly in
  // column 11.
  g.pc.console_write("\xdb\a\xdb");
  EXPECT_EQ(g.cell(10, 10, 10), Picture(14, "########"));
  EXPECT_EQ(g.cell(10, 11, 10), Picture(14, "########"));
  EXPECT_EQ(g.frontend.bells, 1);
}

}  // namespace
