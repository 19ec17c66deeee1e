/*
 * These tests drive TextPages through its setters and then output_text or clear, and read the raw
 * page bytes back. Each page is 80 columns of two-byte cells, a character byte followed by an
 * attribute byte. set_position, row() and column() count from 1, while the ch and attr helpers
 * here count from 0.
 */
#include "pc/text_pages.h"

#include <gtest/gtest.h>

namespace {

// The cell index is row*80+col and the character byte comes first; for example, row 2, column 79
// is byte (2*80+79)*2 = 478.
uint8_t ch(const pc::TextPages& t, int page, int row, int col) {
  return t.page(page)[static_cast<std::size_t>((row * 80 + col) * 2)];
}
uint8_t attr(const pc::TextPages& t, int page, int row, int col) {
  return t.page(page)[static_cast<std::size_t>((row * 80 + col) * 2 + 1)];
}

TEST(TextPages, OutputTextWritesAtThePositionInTheCurrentColoursAndAdvances) {
  pc::TextPages t;
  t.set_text_color(14);
  t.set_background_color(1);
  // Row 3, column 79 counted from 1 puts 'A' at row 2, column 78 counted from 0. 'B' fills the
  // last column, and 'C' wraps to the next row.
  t.set_position(3, 79);
  t.output_text("ABC");
  EXPECT_EQ(ch(t, 0, 2, 77), ' ');
  EXPECT_EQ(ch(t, 0, 2, 78), 'A');
  EXPECT_EQ(ch(t, 0, 2, 79), 'B');
  // The background goes in the high nibble and the text colour in the low nibble: background 1
  // with text 14 gives 0x1E.
  EXPECT_EQ(attr(t, 0, 2, 79), 0x1E);
  EXPECT_EQ(ch(t, 0, 3, 0), 'C');  // wrapped to the next row
  EXPECT_EQ(t.row(), 4);
  // 'C' was written at row 3, column 0 counted from 0, so the cursor stands after it at row 4,
  // column 2 counted from 1.
  EXPECT_EQ(t.column(), 2);
}

TEST(TextPages, BlinkingTextColourSetsTheTopAttributeBit) {
  pc::TextPages t;
  t.set_text_color(16 + 4);
  t.output_text("x");
  // Colour 16+4 gives 0x84: text colour 4 plus the top bit, on background 0.
  EXPECT_EQ(attr(t, 0, 0, 0), 0x84);
}

TEST(TextPages, WritingTheLastCellDoesNotScrollButTheNextCharacterDoes) {
  pc::TextPages t;
  t.set_position(1, 1);
  t.output_text("top");
  t.set_position(25, 80);
  t.output_text("Z");
  EXPECT_EQ(ch(t, 0, 24, 79), 'Z');
  EXPECT_EQ(ch(t, 0, 0, 0), 't');
  t.output_text("!");
  EXPECT_EQ(ch(t, 0, 23, 79), 'Z');  // scrolled up one row
  EXPECT_EQ(ch(t, 0, 24, 0), '!');
  // The scroll pushed "top" off row 0, so that row now holds what was row 1.
  EXPECT_EQ(ch(t, 0, 0, 0), ' ');
}

TEST(TextPages, LineFeedStartsTheNextRowAtColumnOne) {
  pc::TextPages t;
  t.set_position(5, 10);
  t.output_text("a\nb");
  EXPECT_EQ(ch(t, 0, 4, 9), 'a');
  EXPECT_EQ(ch(t, 0, 5, 0), 'b');
}

TEST(TextPages, ClearFillsTheActivePageOnlyAndHomesTheCursor) {
  pc::TextPages t;
  t.set_text_color(7);
  t.set_background_color(4);
  t.page(1)[0] = 'K';
  t.set_position(10, 10);
  t.clear();
  // The cleared cells take the current colours: background 4 and text 7 give 0x47.
  EXPECT_EQ(attr(t, 0, 24, 79), 0x47);
  EXPECT_EQ(ch(t, 1, 0, 0), 'K');
  EXPECT_EQ(t.row(), 1);
  EXPECT_EQ(t.column(), 1);
}

TEST(TextPages, PagesOutsideZeroToSevenAreRefused) {
  pc::TextPages t;
  EXPECT_EQ(t.set_active_page(3), 0);
  // A refused page number returns -1 and changes nothing, so the active page stays 3 and the
  // visual page stays 0.
  EXPECT_EQ(t.set_active_page(8), -1);
  EXPECT_EQ(t.set_visual_page(-1), -1);
  EXPECT_EQ(t.active_page(), 3);
  EXPECT_EQ(t.visual_page(), 0);
  t.output_text("p");
  EXPECT_EQ(ch(t, 3, 0, 0), 'p');
  EXPECT_EQ(ch(t, 0, 0, 0), ' ');
}

TEST(TextPages, PositionIsClampedToTheScreen) {
  pc::TextPages t;
  // A row below 1 is raised to 1, and a column past 80 is lowered to 80.
  t.set_position(0, 200);
  EXPECT_EQ(t.row(), 1);
  EXPECT_EQ(t.column(), 80);
}

}  // namespace
