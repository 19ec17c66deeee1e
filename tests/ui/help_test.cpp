// The help page from "help.ini" over the current screen.
#include "ui/help.h"

#include <gtest/gtest.h>

#include "station.h"
#include "support/test_station.h"

using testing_support::TempDir;
using testing_support::TestStation;

namespace {

// Runs show_help and keeps the page as it was while the key was awaited.
struct Help {
  TempDir dir;
  std::unique_ptr<TestStation> t;
  std::vector<uint8_t> before;
  int16_t result = 0;

  explicit Help(const std::optional<std::string>& file, bool extended_key = false) {
    if (file) dir.write("help.ini", *file);
    t = std::make_unique<TestStation>(dir.path());
    auto page = t->station.text_screen();
    for (std::size_t i = 0; i < page.size(); i += 2) {
      page[i] = static_cast<uint8_t>('a' + i % 26);
      page[i + 1] = static_cast<uint8_t>(i % 251);
    }
    before.assign(page.begin(), page.end());
    if (extended_key)
      t->frontend.press_extended(68);
    else
      t->frontend.press(' ');
    result = vfs::show_help(t->station);
  }
  // The help page as the front end was shown it at the key wait.
  uint8_t ch(int row, int col) const { return t->frontend.last_text[static_cast<std::size_t>((row * 80 + col) * 2)]; }
  uint8_t attr(int row, int col) const {
    return t->frontend.last_text[static_cast<std::size_t>((row * 80 + col) * 2 + 1)];
  }
  std::string row(int r) const {
    std::string s;
    for (int c = 0; c < 80; ++c) s.push_back(static_cast<char>(ch(r, c)));
    return s;
  }
  std::vector<uint8_t> now() {
    auto p = t->station.text_screen();
    return std::vector<uint8_t>(p.begin(), p.end());
  }
};

const std::string kV = "\xB3";  // the vertical line

std::string bordered(const std::string& text) { return kV + text + std::string(78 - text.size(), ' ') + kV; }

TEST(Help, MissingFileRingsTwiceAndLeavesTheScreen) {
  Help h(std::nullopt);
  EXPECT_EQ(h.result, -11);
  EXPECT_EQ(h.t->frontend.bells, 2);
  EXPECT_EQ(h.now(), h.before);
  EXPECT_TRUE(h.t->frontend.wait_timeouts.empty());  // no key was read
}

TEST(Help, LinesBecomeBorderedRowsInStripes) {
  Help h("First\nSecond\r\nThird\n");
  EXPECT_EQ(h.result, 0);
  ASSERT_EQ(h.t->frontend.wait_timeouts, std::vector<int32_t>{6000});
  EXPECT_EQ(h.row(0), "\xDA" + std::string(78, '\xC4') + "\xBF");
  EXPECT_EQ(h.row(1), bordered("First"));
  EXPECT_EQ(h.row(2), bordered("Second"));
  EXPECT_EQ(h.row(3), bordered("Third"));
  for (int r = 4; r <= 23; ++r) ASSERT_EQ(h.row(r), bordered("")) << r;
  EXPECT_EQ(h.row(24), "\xC0" + std::string(78, '\xC4') + "\xD9");
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) {
      bool stripe = r == 0 || r == 24 || c == 0 || c == 79 || r % 5 == 1;
      ASSERT_EQ(h.attr(r, c), stripe ? 111 : 103) << r << "," << c;
    }
  // The previous screen is back exactly.
  EXPECT_EQ(h.now(), h.before);
}

TEST(Help, LinesOf78And79Characters) {
  std::string l78(78, 'x'), l79 = std::string(78, 'y') + "z";
  Help h(l78 + "\n" + l79 + "\nnext\n");
  EXPECT_EQ(h.row(1), kV + l78 + kV);
  EXPECT_EQ(h.row(2), kV + l79);      // its last character replaces the border
  EXPECT_EQ(h.row(3), bordered(""));  // its line end gives an empty row
  EXPECT_EQ(h.row(4), bordered("next"));
}

// A lone carriage return ends a row as a line feed does; a last line without a line
// end ends at the end of the file.
TEST(Help, LoneCarriageReturnAndALastLineWithoutLineEnd) {
  Help h("one\rtwo\r\nlast");
  EXPECT_EQ(h.row(1), bordered("one"));
  EXPECT_EQ(h.row(2), bordered("two"));
  EXPECT_EQ(h.row(3), bordered("last"));
  for (int r = 4; r <= 23; ++r) ASSERT_EQ(h.row(r), bordered("")) << r;
}

TEST(Help, LongFileShowsItsFirst23Rows) {
  std::string file;
  for (int i = 1; i <= 30; ++i) file += "line " + std::to_string(i) + "\n";
  Help h(file);
  EXPECT_EQ(h.row(23), bordered("line 23"));
  EXPECT_EQ(h.row(24).substr(1, 5), std::string(5, '\xC4'));
}

TEST(Help, ExtendedKeyLeavesItsScanCodeInTheBuffer) {
  Help h("Help\n", true);
  EXPECT_EQ(h.result, 0);
  ASSERT_TRUE(h.t->pc.key_waiting());
  EXPECT_EQ(h.t->pc.take_key(), std::optional<uint8_t>(68));
  EXPECT_EQ(h.now(), h.before);
}

// With nobody at the station the page closes after about 30 s without a key, so the
// unattended tour goes on; while an operator is present it waits for a key.
TEST(Help, UnattendedThePageClosesAfterAboutThirtySeconds) {
  for (const bool operator_present : {false, true}) {
    SCOPED_TRACE(operator_present ? "operator" : "unattended");
    TempDir dir;
    dir.write("help.ini", "Help\n");
    TestStation t(dir.path());
    t.station.attendance.operator_present = operator_present;
    const auto before = t.page_copy();
    if (operator_present)
      t.frontend.press(' ');
    else
      t.frontend.skip_wait();
    EXPECT_EQ(vfs::show_help(t.station), 0);
    EXPECT_EQ(t.frontend.wait_timeouts, std::vector<int32_t>{operator_present ? -1 : 6000});
    EXPECT_EQ(t.now(), operator_present ? 0 : pc::Clock::time_of_tick(545));
    EXPECT_EQ(t.page_copy(), before);
  }
}

}  // namespace
