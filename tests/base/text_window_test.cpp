// Text windows, centred text and the guide pages drawn with them.
#include "base/text_window.h"

#include <gtest/gtest.h>

#include "station.h"
#include "support/test_station.h"
#include "ui/guide_pages.h"

using testing_support::TempDir;
using testing_support::TestStation;

namespace {

// Each page fixture fills the text page with 'Q' on attribute 0x55, as character and attribute
// byte pairs. This makes any cell a draw touches stand out from the untouched ones.
struct Page {
  TempDir dir;
  std::unique_ptr<TestStation> t;
  Page() {
    t = std::make_unique<TestStation>(dir.path());
    auto page = t->station.text_screen();
    for (std::size_t i = 0; i < page.size(); i += 2) {
      page[i] = 'Q';
      page[i + 1] = 0x55;
    }
  }
  vfs::Station& s() { return t->station; }
  uint8_t ch(int row, int col) { return t->char_at(row, col); }
  uint8_t attr(int row, int col) { return t->attr_at(row, col); }
  std::vector<uint8_t> page() { return t->page_copy(); }
};

TEST(GuidePages, FileNames) {
  // Pages 1 to 9 get an "o" before their single digit. Pages with two digits use the number alone.
  EXPECT_EQ(vfs::guide_page_file_name(1), "guide_o1.ini");
  EXPECT_EQ(vfs::guide_page_file_name(5), "guide_o5.ini");
  EXPECT_EQ(vfs::guide_page_file_name(9), "guide_o9.ini");
  EXPECT_EQ(vfs::guide_page_file_name(10), "guide_10.ini");
  EXPECT_EQ(vfs::guide_page_file_name(12), "guide_12.ini");
}

TEST(GuidePages, MissingPageLeavesTheScreen) {
  Page p;
  auto before = p.page();
  // A page file that does not exist returns 1 and leaves every byte of the page as it was.
  EXPECT_EQ(vfs::show_guide_page(p.s(), 3), 1);
  EXPECT_EQ(p.page(), before);
}

TEST(GuidePages, PageWindowLinesAndEmphasis) {
  Page p;
  // The file is written in upper case yet is found as page 5. The lines end with both "\r\n" and
  // "\n".
  p.dir.write("GUIDE_O5.INI", "Sit down\r\n!Important\n\nLast line\n");
  EXPECT_EQ(vfs::show_guide_page(p.s(), 5), 0);

  // The window: rows 7 to 21, columns 2 to 77, blank frame, all in 120.
  for (int row = 6; row <= 22; ++row)
    for (int col = 0; col < 80; ++col) {
      bool inside = row >= 7 && row <= 21 && col >= 2 && col <= 77;
      if (!inside) {
        ASSERT_EQ(p.attr(row, col), 0x55) << row << "," << col;
        continue;
      }
      // Rows 8, 9 and 12 hold the text lines and are checked below.
      if (row == 8 || row == 9 || row == 12) continue;
      ASSERT_EQ(p.ch(row, col), ' ') << row << "," << col;
      ASSERT_EQ(p.attr(row, col), 120) << row << "," << col;
    }
  // Centred at column 3 + (75 - L) / 2.
  EXPECT_EQ(p.t->row_text(8).substr(36, 8), "Sit down");
  EXPECT_EQ(p.attr(8, 36), 120);
  // The leading '!' shows as a space and still counts in the length. For 10 characters, 3 + (75 -
  // 10) / 2 = 35, and attribute 112 covers columns 35 to 44.
  EXPECT_EQ(p.t->row_text(9).substr(35, 10), " Important");
  EXPECT_EQ(p.attr(9, 35), 112);
  EXPECT_EQ(p.attr(9, 44), 112);
  EXPECT_EQ(p.attr(9, 45), 120);
  // A blank row after the emphasised line, then the empty line's row.
  EXPECT_EQ(p.t->row_text(10).substr(2, 76), std::string(76, ' '));
  EXPECT_EQ(p.t->row_text(11).substr(2, 76), std::string(76, ' '));
  // For 9 characters, 3 + (75 - 9) / 2 = 36.
  EXPECT_EQ(p.t->row_text(12).substr(36, 9), "Last line");
}

TEST(GuidePages, LongLinesAreCutAndRowsBelow23AreNotDrawn) {
  Page p;
  std::string file = std::string(100, 'a') + "b\nlast without line end";
  p.dir.write("guide_o1.ini", file);
  EXPECT_EQ(vfs::show_guide_page(p.s(), 1), 0);
  // The 101-character line is cut to the 74 columns 3 to 76, so columns 2 and 77 keep the blank
  // frame.
  EXPECT_EQ(p.t->row_text(8).substr(3, 74), std::string(74, 'a'));
  EXPECT_EQ(p.ch(8, 2), ' ');
  EXPECT_EQ(p.ch(8, 77), ' ');
  // The last line has no line end and is still drawn: 3 + (75 - 21) / 2 = 30.
  EXPECT_EQ(p.t->row_text(9).substr(30, 21), "last without line end");

  Page q;
  std::string many;
  for (int i = 0; i < 30; ++i) many += "line" + std::string(1, static_cast<char>('A' + i)) + "\n";
  q.dir.write("guide_12.ini", many);
  EXPECT_EQ(vfs::show_guide_page(q.s(), 12), 0);
  // Lines go on past the window's bottom row 21 down to row 23, and row 24 keeps its 'Q'.
  EXPECT_EQ(q.t->row_text(23).substr(38, 5), "lineP");  // 16th line on row 23
  EXPECT_EQ(q.ch(24, 38), 'Q');
}

TEST(GuidePages, ALineEndsAtANulByte) {
  Page p;
  // A NUL ends what is drawn of a line, and the bytes after it up to the line end are dropped.
  // "!Top" is centred as 4 characters, and the line after it still gets a blank row before it.
  p.dir.write("guide_o2.ini", std::string("Seen\0hidden\n!Top\0x\nnext\n", 24));
  EXPECT_EQ(vfs::show_guide_page(p.s(), 2), 0);
  EXPECT_EQ(p.t->row_text(8).substr(2, 76), std::string(36, ' ') + "Seen" + std::string(36, ' '));
  EXPECT_EQ(p.t->row_text(9).substr(38, 4), " Top");  // centred as 4 characters, emphasised
  EXPECT_EQ(p.attr(9, 38), 112);
  EXPECT_EQ(p.attr(9, 42), 120);
  EXPECT_EQ(p.t->row_text(11).substr(38, 4), "next");  // the line after goes on as before
}

TEST(TextWindow, TitleIsCentredOnTheTopRow) {
  Page p;
  // The title " Catalog " takes columns 16 to 24. The sixth argument 1 gives single-line frame
  // characters (218, 191, 196, 179, 217), while 2 gives double ones. The inside, in attribute 120,
  // is inset by two columns and one row.
  vfs::draw_text_window(p.s(), 0, 39, 2, 12, 31, 1, 2, 1, 120, " Catalog ");
  EXPECT_EQ(p.t->row_text(2).substr(16, 9), " Catalog ");
  EXPECT_EQ(p.ch(2, 15), 196);
  EXPECT_EQ(p.ch(2, 0), 218);
  EXPECT_EQ(p.ch(2, 39), 191);
  EXPECT_EQ(p.attr(2, 24), 31);
  EXPECT_EQ(p.attr(2, 25), 27);  // frame_attr - 4 just after the title
  EXPECT_EQ(p.attr(2, 26), 31);
  // Inset: columns 2 to 37, rows 3 to 11.
  EXPECT_EQ(p.attr(3, 1), 31);
  EXPECT_EQ(p.attr(3, 2), 120);
  EXPECT_EQ(p.attr(11, 37), 120);
  EXPECT_EQ(p.attr(11, 38), 31);
  EXPECT_EQ(p.attr(12, 20), 31);
  EXPECT_EQ(p.ch(12, 39), 217);
  EXPECT_EQ(p.ch(7, 39), 179);
  EXPECT_EQ(p.ch(2, 40), 'Q');
}

TEST(TextWindow, EmptyTitleLeavesOnlyTheFrame) {
  Page p;
  // An empty title leaves the whole top edge as frame character 205 in the frame attribute.
  vfs::draw_text_window(p.s(), 0, 39, 2, 12, 31, 2, 2, 1, 120, "");
  EXPECT_EQ(p.ch(2, 0), 201);
  for (int col = 1; col < 39; ++col) {
    ASSERT_EQ(p.ch(2, col), 205);
    ASSERT_EQ(p.attr(2, col), 31);
  }
}

TEST(TextWindow, PartsOffTheScreenAreClipped) {
  Page p;
  // The window spans columns -10 to 100 and rows 20 to 30, and is clipped to the 80 by 25 page.
  // The 200-character title still reaches column 0 of row 20, and row 19 stays untouched.
  vfs::draw_text_window(p.s(), -10, 100, 20, 30, 31, 1, 2, 1, 120, std::string(200, 'T'));
  EXPECT_EQ(p.ch(20, 0), 'T');
  EXPECT_EQ(p.ch(24, 79), ' ');
  EXPECT_EQ(p.ch(19, 0), 'Q');
}

TEST(CentredText, EmptyTextChangesNothingAndOthersAreCentred) {
  Page p;
  auto before = p.page();
  vfs::draw_centred_text(p.s(), 2, 77, 5, 112, "");
  EXPECT_EQ(p.page(), before);
  // Only the text's own four cells change, from column 3 in attribute 112. The rest of the span
  // from 0 to 9 keeps its 'Q' on 0x55.
  vfs::draw_centred_text(p.s(), 0, 9, 5, 112, "abcd");
  EXPECT_EQ(p.t->row_text(5).substr(0, 10), "QQQabcdQQQ");
  EXPECT_EQ(p.attr(5, 3), 112);
  EXPECT_EQ(p.attr(5, 7), 0x55);
}

}  // namespace
