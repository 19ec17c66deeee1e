#include <gtest/gtest.h>

#include "frontends/tty/key_decoder.h"
#include "frontends/tty/tty_screen.h"
#include "pc/keyboard.h"
#include "pc/palette.h"

namespace {

using frontends::KeyDecoder;
using pc::PcKey;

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
  EXPECT_TRUE(d.feed("\x1b").empty());
  EXPECT_TRUE(d.pending());
  EXPECT_EQ(d.flush(), (std::vector<PcKey>{{27, false}}));
  EXPECT_TRUE(d.feed("\x1b[2").empty());
  EXPECT_EQ(d.feed("1~"), (std::vector<PcKey>{{pc::scan::F10, true}}));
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
  EXPECT_NE(first.find("\x1b[38;2;255;255;85m\x1b[48;2;0;0;0mA"), std::string::npos);
  EXPECT_TRUE(frontends::TtyScreen::has_blinking(v));
  std::string off = screen.render(v, false, 80, 25);
  EXPECT_NE(off.find("\x1b[38;2;0;0;0m"), std::string::npos);
  EXPECT_EQ(off.find("\x1b[2;1H"), std::string::npos);  // row 2 did not change
  EXPECT_EQ(screen.render(v, false, 80, 25).find('A'), std::string::npos);
}

}  // namespace
