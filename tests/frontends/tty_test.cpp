/*
 * Checks the terminal frontend. KeyDecoder turns terminal bytes into PC keys, holding back an Esc,
 * an unfinished escape sequence or an unfinished UTF-8 character until more bytes or a flush
 * decide it. TtyScreen renders a text page as escape sequences, sending only the rows that changed
 * since its last render. In the off blink phase it hides blinking characters. On a terminal
 * smaller than 80 × 25, it draws what fits and puts a notice on the last line.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "frontends/tty/key_decoder.h"
#include "frontends/tty/tty_screen.h"
#include "pc/keyboard.h"
#include "pc/palette.h"

namespace {

using frontends::KeyDecoder;
using pc::PcKey;

// Each case gets a fresh decoder and is flushed, so a trailing lone Esc is also counted.
TEST(TtyKeys, TerminalSequencesBecomePcKeys) {
  struct Case {
    std::string bytes;
    std::vector<PcKey> keys;
  };
  using namespace pc::scan;
  const Case cases[] = {
      {"\x1b[A\x1b[B\x1b[C\x1b[D", {{Up, true}, {Down, true}, {Right, true}, {Left, true}}},
      {"\x1b[H\x1b[F\x1b[1~\x1b[4~", {{Home, true}, {End, true}, {Home, true}, {End, true}}},
      {"\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {{PgUp, true}, {PgDn, true}, {Ins, true}, {Del, true}}},
      {"\x1bOP\x1b[15~\x1b[21~", {{F1, true}, {F5, true}, {F10, true}}},
      {"\x1b[1;5A\x1b[21;2~", {{Up, true}, {F10, true}}},  // modifiers are ignored
      {"\r\x7f\tD", {{13, false}, {8, false}, {9, false}, {'D', false}}},
      {"\xD1\x84\xD0\x98", {{0xE4, false}, {0x88, false}}},  // Cyrillic ef and I in code page 866
      {"\x1b"
       "a",
       {{27, false}, {'a', false}}},
  };
  for (const auto& c : cases) {
    KeyDecoder d;
    auto keys = d.feed(c.bytes);
    auto rest = d.flush();
    keys.insert(keys.end(), rest.begin(), rest.end());
    EXPECT_EQ(keys, c.keys);
  }
}

TEST(TtyKeys, ALoneEscWaitsForTheGraceTimeAndSplitSequencesJoin) {
  KeyDecoder d;
  // A lone Esc might begin a sequence, so nothing comes out until flush.
  EXPECT_TRUE(d.feed("\x1b").empty());
  EXPECT_TRUE(d.pending());
  EXPECT_EQ(d.flush(), (std::vector<PcKey>{{27, false}}));
  // A sequence split over two reads is joined into one key.
  EXPECT_TRUE(d.feed("\x1b[2").empty());
  EXPECT_EQ(d.feed("1~"), (std::vector<PcKey>{{pc::scan::F10, true}}));
  // The same holds for a UTF-8 character split between reads.
  EXPECT_TRUE(d.feed("\xD1").empty());
  EXPECT_EQ(d.feed("\x84"), (std::vector<PcKey>{{0xE4, false}}));
}

TEST(TtyScreen, SendsOnlyChangedRowsAndHidesBlinkingCharactersInTheOffPhase) {
  std::vector<uint8_t> page(4000);
  for (std::size_t i = 0; i < page.size(); i += 2) page[i] = ' ', page[i + 1] = 0x07;
  page[0] = 'A';
  page[1] = 0x8E;  // blinking yellow on black
  frontends::ScreenView v;
  v.text = page;
  v.palette = pc::kStandardPalette;
  frontends::TtyScreen screen;
  std::string first = screen.render(v, true, 80, 25);
  // The first render sends every row, with foreground and background as 24-bit colours taken from
  // the palette.
  EXPECT_NE(first.find("\x1b[38;2;255;255;85m\x1b[48;2;0;0;0mA"), std::string::npos);
  EXPECT_TRUE(frontends::TtyScreen::has_blinking(v));
  std::string off = screen.render(v, false, 80, 25);
  // In the off phase, the blinking cell's foreground is set to the background colour.
  EXPECT_NE(off.find("\x1b[38;2;0;0;0m"), std::string::npos);
  // Row 2 was already sent and is unchanged, so there is no cursor move to it.
  EXPECT_EQ(off.find("\x1b[2;1H"), std::string::npos);  // row 2 did not change
  // A third render with nothing changed sends no character at all.
  EXPECT_EQ(screen.render(v, false, 80, 25).find('A'), std::string::npos);
}

// Smaller than 80 x 25: the rows and columns that fit, the notice on the last line, and
// nothing wrapped (no row longer than the terminal, no row below it).
TEST(TtyScreen, ASmallTerminalShowsWhatFitsAndTheSizeItNeeds) {
  std::vector<uint8_t> page(4000);
  for (std::size_t i = 0; i < page.size(); i += 2) page[i] = '.', page[i + 1] = 0x07;
  // 'Z' in the last column and 'Y' in the last row show whether either is cut off.
  for (std::size_t r = 0; r < 25; ++r) page[(r * 80 + 79) * 2] = 'Z';  // the last column
  for (std::size_t c = 0; c < 80; ++c) page[(24 * 80 + c) * 2] = 'Y';  // the last row
  frontends::ScreenView v;
  v.text = page;
  v.palette = pc::kStandardPalette;
  v.cursor_visible = true;
  v.cursor_row = 25;
  // Each size lacks the last row, and two also lack the last column.
  for (auto [cols, rows] : {std::pair{79, 24}, std::pair{80, 24}, std::pair{40, 10}}) {
    frontends::TtyScreen screen;
    std::string out = screen.render(v, true, cols, rows);
    EXPECT_EQ(out.find('Y'), std::string::npos) << cols << "x" << rows;
    EXPECT_EQ(out.find('Z') == std::string::npos, cols < 80) << cols << "x" << rows;
    // The last row holds the notice, so rows − 1 rows of dots are shown. Column 80 holds 'Z', so
    // at most 79 dots per row. For 40 × 10: 9 × 40 = 360.
    EXPECT_EQ(std::count(out.begin(), out.end(), '.'), (rows - 1) * std::min(cols, 79)) << cols << "x" << rows;
    const std::string last = "\x1b[" + std::to_string(rows) + ";1H";
    ASSERT_NE(out.find(last), std::string::npos) << cols << "x" << rows;
    const std::string notice =
        "terminal " + std::to_string(cols) + " x " + std::to_string(rows) + " is too small: 80 x 25 needed";
    // The notice is cut to the terminal's width, so at 40 columns only its first 40 characters
    // appear.
    EXPECT_NE(out.find(notice.substr(0, static_cast<std::size_t>(cols))), std::string::npos) << out;
    // No cursor move goes below the terminal, which would make it scroll.
    EXPECT_EQ(out.find("\x1b[" + std::to_string(rows + 1) + ";"), std::string::npos);
    EXPECT_EQ(out.find("\x1b[?25h"), std::string::npos);  // the cursor is on the cut row
  }
  // 80 x 25 and more: the whole screen, no notice.
  frontends::TtyScreen screen;
  std::string out = screen.render(v, true, 100, 30);
  EXPECT_EQ(out.find("too small"), std::string::npos);
  // At 100 × 30 the last row is shown in full: 80 'Y's.
  EXPECT_EQ(std::count(out.begin(), out.end(), 'Y'), 80);
}

}  // namespace
