/*
 * Tests the station's graphics drawing helpers on a station started in a graphics mode.
 * `thick_line_to` draws a line as stacked one-pixel copies in a given style, and leaves the
 * position and style behind. `font_option_string` builds the typeface option string that
 * `select_font` and `set_font` take, and font text is then drawn and compared with a stored golden
 * picture. Fonts must be registered with `register_fonts` before any selection can succeed.
 */
#include "stimulus/graphic_text.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/golden.h"
#include "support/test_station.h"

namespace {

using testing_support::TestStation;

// `set` treats any nonzero pixel index as drawn, and `position` reads the PC's current drawing
// point.
struct GraphicsStation : TestStation {
  GraphicsStation() : TestStation(VFS_STATION_DIR, {.graphics = true}) {}
  int count_set() const { return picture().count_set(); }
  bool set(int x, int y) { return pc.video().pixel(x, y) != 0; }
  pc::Point position() const { return pc.get_current_position(); }
};

TEST(ThickLineTo, CopiesAreStackedUpwardOrToTheLeft) {
  struct Case {
    const char* name;
    int x0, y0, x1, y1, thickness;
    std::function<bool(int, int)> expected;  // the pixels that are set
    int count;
  };
  // Extra copies go to y - 1 for a horizontal line and to x - 1 for a vertical one. For example,
  // 101 pixels from x 100 to 200, in two rows, make the count of 202. A zero-length line counts as
  // vertical, so thickness 3 gives x 28 to 30.
  const Case cases[] = {
      {"horizontal, two thick", 100, 50, 200, 50, 2,
       [](int x, int y) { return x >= 100 && x <= 200 && (y == 50 || y == 49); }, 202},
      {"vertical, two thick", 100, 50, 100, 150, 2,
       [](int x, int y) { return y >= 50 && y <= 150 && (x == 100 || x == 99); }, 202},
      {"a point counts as vertical", 30, 40, 30, 40, 3, [](int x, int y) { return y == 40 && x >= 28 && x <= 30; }, 3},
      {"nothing at thickness 0", 10, 10, 90, 30, 0, [](int, int) { return false; }, 0},
  };
  for (const Case& c : cases) {
    GraphicsStation g;
    // Style -1 is read back as 0xFFFF, a solid line, which overwrites this earlier style.
    g.pc.set_line_style(0x1234);  // replaced by the call's style
    g.pc.move_to(c.x0, c.y0);
    EXPECT_EQ(vfs::thick_line_to(g.station, static_cast<int16_t>(c.x1), static_cast<int16_t>(c.y1), -1,
                                 static_cast<int16_t>(c.thickness)),
              0);
    EXPECT_EQ(g.count_set(), c.count) << c.name;
    for (int y = 0; y < 350; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (c.expected(x, y)) {
          ASSERT_TRUE(g.set(x, y)) << c.name << " at " << x << "," << y;
        }
      }
    }
    // The position ends at the end point even when nothing is drawn.
    EXPECT_EQ(g.position().x, c.x1) << c.name;
    EXPECT_EQ(g.position().y, c.y1) << c.name;
    EXPECT_EQ(g.pc.draw().line_style(), 0xFFFF) << c.name;
  }
}

TEST(ThickLineTo, DrawsItsPatternAndLeavesItSet) {
  GraphicsStation g;
  g.pc.move_to(300, 100);
  vfs::thick_line_to(g.station, 269, 100, static_cast<int16_t>(0xFF0F), 1);
  std::string line;
  for (int x = 300; x >= 269; --x) line.push_back(g.set(x, 100) ? '#' : '.');
  // The style bits run from the most significant bit along the line. 0xFF0F gives 8 set, 4 clear
  // and 4 set; the next repeat's 8 set then joins the 4 to make the run of 12.
  EXPECT_EQ(line, "########....############....####");
  EXPECT_EQ(g.pc.draw().line_style(), 0xFF0F);
  EXPECT_EQ(g.position().x, 269);
}

TEST(SelectFont, BuildsTheOptionStringOfItsTwentyCharacterBuffer) {
  // The option string has the form `t'name'h<height>w<width>b`, with the typeface chosen by index.
  EXPECT_EQ(vfs::font_option_string(1, 30, 20), "t'helv'h30w20b");
  EXPECT_EQ(vfs::font_option_string(1, 8, 6), "t'helv'h8w6b");
  // The longest names leave room for six digits of height and width.
  EXPECT_EQ(vfs::font_option_string(0, 123, 456), "t'courier'h123w456b");
  EXPECT_EQ(vfs::font_option_string(2, 1234, 56), "t'tms rmn'h1234w56b");
  // This string would be `t'courier'h1234w567b`, 20 characters; with its terminator that is 21
  // bytes, one more than the buffer holds, so it is refused.
  EXPECT_EQ(vfs::font_option_string(0, 1234, 567), std::nullopt);
  EXPECT_EQ(vfs::font_option_string(2, -100, -10), std::nullopt);
  EXPECT_EQ(vfs::font_option_string(6, 10, 10), std::nullopt);
  EXPECT_EQ(vfs::font_option_string(-1, 10, 10), std::nullopt);
}

TEST(SelectFont, SelectsTheRegisteredTypeface) {
  GraphicsStation g;
  ASSERT_GT(g.pc.register_fonts("*.FON"), 0);
  // `select_font` returns 0 when the font is selected and 1 when it is refused.
  EXPECT_EQ(vfs::select_font(g.station, 1, 30, 20), 0);
  EXPECT_EQ(g.pc.fonts().selected_name(), "helv");
  EXPECT_EQ(vfs::select_font(g.station, 5, 8, 6), 0);
  EXPECT_EQ(g.pc.fonts().selected_name(), "roman");
  // Refused: the selection stays.
  EXPECT_EQ(vfs::select_font(g.station, 6, 8, 6), 1);
  EXPECT_EQ(vfs::select_font(g.station, 0, 12345, 678), 1);
  EXPECT_EQ(g.pc.fonts().selected_name(), "roman");
}

TEST(FontText, StationFontsInTheirSizes) {
  GraphicsStation g;
  pc::Pc& pc = g.pc;
  ASSERT_GT(pc.register_fonts("*.FON"), 0);
  ASSERT_EQ(pc.set_font("t'helv'h30w20b"), 0);
  pc.set_color(14);
  pc.move_to(16, 10);
  pc.output_font_text("Experimental Points");
  // The position moves on by the width of the text.
  EXPECT_EQ(pc.get_current_position().x, 16 + pc.fonts().text_width("Experimental Points"));
  EXPECT_EQ(pc.get_current_position().y, 10);
  pc.set_color(11);
  pc.move_to(16, 50);
  // These bytes above 0x7F are drawn with the registered font's glyphs; only the golden picture at
  // the end checks their shapes.
  pc.output_font_text("\x9d\xaa\xe1\xaf\xa5\xe0\xa8\xac\xa5\xad\xe2\xa0\xab\xec\xad\xeb\xa5\x20\xe2\xae\xe7\xaa\xa8");
  pc.set_color(10);
  pc.move_to(16, 95);
  pc.output_font_text("\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8d\x8e\x8f");
  pc.output_font_text(" \xa0\xa1\xa2\xa3\xa4\xa5\xa6\xa7\xa8\xa9\xaa\xab\xac\xad\xae\xaf");
  pc.move_to(16, 135);
  pc.output_font_text("\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9a\x9b\x9c\x9d\x9e\x9f");
  pc.output_font_text(" \xe0\xe1\xe2\xe3\xe4\xe5\xe6\xe7\xe8\xe9\xea\xeb\xec\xed\xee\xef");
  // The ring labels of the points display, in the small font, along an axis.
  ASSERT_EQ(vfs::select_font(g.station, 1, 8, 6), 0);
  static const char* const labels[] = {"16", "15", "14", "13", "12", "11", "10", "9",
                                       "8",  "7",  "6",  "5",  "4",  "3",  "2",  "1"};
  const int mx = 64, hx = 320, hy = 250;
  pc.set_color(12);
  pc.move_to(mx, hy);
  vfs::thick_line_to(g.station, hx, hy, -1, 2);
  for (int i = 0; i < 16; ++i) {
    // xi = 64 + 16 i, so label "16" sits at x 64 and label "1" sits at x 304, in colour 15. Each
    // tick stands 3 pixels to the right of its label and rises 3 pixels from the axis.
    const int xi = mx + (hx - mx) * i / 16;
    pc.set_color(i == 15 ? 15 : 4);
    pc.move_to(xi, hy + 3);
    pc.output_font_text(labels[i]);
    pc.set_color(12);
    pc.move_to(xi + 3, hy);
    pc.line_to(xi + 3, hy - 3);
  }
  pc.set_color(13);
  pc.move_to(16, 300);
  pc.output_font_text("Approximate Experimental Duration (sec) = 420");
  // The whole screen must match the stored picture named `font_text`.
  EXPECT_TRUE(testing_support::matches_golden("font_text", pc.screen()));
}

}  // namespace
