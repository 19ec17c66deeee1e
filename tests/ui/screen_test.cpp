// Drawing the main screen from the menu model, the function-key marks and the
// ActionTable.
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <utility>

#include "station.h"
#include "support/test_station.h"
#include "ui/menu_file.h"

using testing_support::TempDir;
using testing_support::TestStation;

namespace {

// Every slot of the table records its number when run.
std::vector<int> g_calls;
// Snapshots taken by record at each call, so a test can see the screen as it was when an action
// ran.
std::vector<int16_t> g_window_left_at_call;
std::vector<uint8_t> g_char_at_call;
std::vector<std::vector<uint8_t>> g_page_at_call;

// Logs the slot number, the window's left column, the character at the window's top-left cell and
// a full copy of the page. Returning 40 + N shows which action's result draw_screen passed on.
template <int N>
int16_t record(vfs::Station& s) {
  g_calls.push_back(N);
  g_window_left_at_call.push_back(s.ui.window_left);
  g_char_at_call.push_back(s.text_screen()[static_cast<std::size_t>((s.ui.window_top * 80 + s.ui.window_left) * 2)]);
  g_page_at_call.emplace_back(s.text_screen().begin(), s.text_screen().end());
  return static_cast<int16_t>(40 + N);
}

template <std::size_t... I>
std::array<vfs::Operation, 25> recording_table(std::index_sequence<I...>) {
  return {record<static_cast<int>(I)>...};
}

// Loads the menu, then fills the page with 'Q' and attribute 0x55 so that any cell left undrawn
// can be spotted. The globals are cleared here because they outlive each test.
struct Screen {
  TempDir dir;
  std::unique_ptr<TestStation> t;
  explicit Screen(const std::string& menu) {
    dir.write("menu.ini", menu);
    t = std::make_unique<TestStation>(dir.path());
    vfs::load_menu_file(t->station);
    auto page = t->station.text_screen();
    for (std::size_t i = 0; i < page.size(); i += 2) {
      page[i] = 'Q';
      page[i + 1] = 0x55;
    }
    g_calls.clear();
    g_window_left_at_call.clear();
    g_char_at_call.clear();
    g_page_at_call.clear();
  }
  vfs::Station& s() { return t->station; }
  uint8_t ch(int row, int col) { return t->char_at(row, col); }
  uint8_t attr(int row, int col) { return t->attr_at(row, col); }
  std::vector<uint8_t> page() { return t->page_copy(); }
};

// Window from column 10 to 30 and row 2 to 10, single frame.
constexpr const char* kHeader = "S 10 20 2 8 23 31 48 79 1 0\n";
// Three items at window rows 3, 4 and 5, column 3; with kHeader's window at (10, 2) they appear at
// screen rows 5 to 7, column 13.
const std::string kItems = ":3 3 0 0 0 0 \"One\"\n:3 4 0 0 0 0 \"Two\"\n:3 5 0 0 0 0 \"Three\"\n";

// kHeader gives left 10 and width 20, so right is 30; top 2 and height 8 give bottom 10. The label
// at window (3, 1) lands on screen column 13, row 3, with its own attribute 30. Outside the window
// the fill attribute is 23, inside it is 31.
TEST(DrawScreen, FillsTheScreenAndDrawsWindowFrameAndLabels) {
  Screen sc(std::string(kHeader) + ".3 1 30 \"Title\"\n-\n");
  EXPECT_EQ(vfs::draw_screen(sc.s()), 0);
  EXPECT_EQ(sc.s().ui.window_left, 10);
  EXPECT_EQ(sc.s().ui.window_right, 30);
  EXPECT_EQ(sc.s().ui.window_top, 2);
  EXPECT_EQ(sc.s().ui.window_bottom, 10);
  for (int row : {0, 1, 11, 23}) {
    EXPECT_EQ(sc.ch(row, 0), ' ');
    EXPECT_EQ(sc.attr(row, 40), 23);
  }
  // Row 24 is not touched by a screen without key labels.
  for (int col = 0; col < 80; ++col) ASSERT_EQ(sc.ch(24, col), 'Q');
  EXPECT_EQ(sc.attr(24, 0), 0x55);

  struct Cell {
    int row, col;
    uint8_t ch, attr;
  };
  for (Cell c :
       {Cell{2, 10, 218, 31}, Cell{2, 11, 196, 31}, Cell{2, 30, 191, 31}, Cell{3, 10, 179, 31}, Cell{3, 30, 179, 31},
        Cell{10, 10, 192, 31}, Cell{10, 29, 196, 31}, Cell{10, 30, 217, 31}, Cell{6, 20, ' ', 31}, Cell{2, 31, ' ', 23},
        Cell{3, 13, 'T', 30}, Cell{3, 17, 'e', 30}, Cell{3, 18, ' ', 31}})
    EXPECT_EQ(std::make_pair(sc.ch(c.row, c.col), sc.attr(c.row, c.col)), std::make_pair(c.ch, c.attr))
        << c.row << "," << c.col;
}

TEST(DrawScreen, FrameStyles) {
  // Frame style 0 leaves a space at the corner; styles 1 and 2 draw different corner characters.
  for (auto [style, corner] : {std::pair{0, ' '}, std::pair{1, '\xDA'}, std::pair{2, '\xC9'}}) {
    Screen sc("S 10 20 2 8 23 31 48 79 " + std::to_string(style) + " 0\n-\n");
    vfs::draw_screen(sc.s());
    EXPECT_EQ(sc.ch(2, 10), static_cast<uint8_t>(corner)) << style;
  }
}

TEST(DrawScreen, SelectedItemFollowsPresetNumber) {
  struct Case {
    int16_t preset;
    std::array<uint8_t, 3> attrs;
  };
  // The item whose number equals the preset gets attribute 79 and the rest get 48; presets 0 and 4
  // lie outside the three items, so none is selected.
  for (Case c : {Case{1, {79, 48, 48}}, Case{2, {48, 79, 48}}, Case{0, {48, 48, 48}}, Case{4, {48, 48, 48}}}) {
    Screen sc(std::string(kHeader) + kItems + "-\n");
    sc.s().stimulus.preset_number = c.preset;
    vfs::draw_screen(sc.s());
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(sc.ch(5 + i, 13), "OTT"[i]);
      EXPECT_EQ(sc.attr(5 + i, 13), c.attrs[static_cast<std::size_t>(i)]) << "preset " << c.preset << " item " << i + 1;
    }
  }
}

TEST(DrawScreen, KeyBarShowsAtMostSixCharactersOfEachLabel) {
  // Each key takes eight columns: "F", its digit, then at most six label characters, so "Results"
  // shows as "Result". An empty label leaves blanks, and key 10 is shown as "F0". The key names
  // get attribute 15 and the label cells get 27.
  Screen sc(std::string(kHeader) + "|Help,Results,,Exit\n-\n");
  vfs::draw_screen(sc.s());
  std::string row = sc.t->row_text(24);
  EXPECT_EQ(row.substr(0, 40), std::string("F1Help  F2ResultF3      F4Exit  F5      "));
  EXPECT_EQ(row.substr(64, 16), std::string("F9      F0     \0", 16));
  for (int col = 0; col < 80; ++col) {
    bool key_name = col % 8 < 2 && col < 74;
    ASSERT_EQ(sc.attr(24, col), key_name ? 15 : 27) << col;
  }
}

// Twelve full labels: ten fill the bar to its last column, the others are drawn nowhere
// (not wrapped onto the bar, not into the next text page).
TEST(DrawScreen, KeyLabelsStopAfterTheTenthKey) {
  std::string labels, bar;
  // Twelve labels of six characters each; the first ten fill exactly 80 columns. k % 10 turns key
  // 10 into "F0".
  for (int k = 1; k <= 12; ++k) {
    const std::string label = std::string("Label") + static_cast<char>('A' + k - 1);
    labels += (k > 1 ? "," : "") + label;
    if (k <= 10) bar += "F" + std::to_string(k % 10) + label;
  }
  Screen sc(std::string(kHeader) + "|" + labels + "\n-\n");
  // Text page 1 is preset to 0x66 so that any write running past row 24 of the visible page would
  // show up there.
  auto next_page = sc.s().pc.text_page(1);
  std::fill(next_page.begin(), next_page.end(), uint8_t{0x66});
  vfs::draw_screen(sc.s());
  EXPECT_EQ(sc.t->row_text(24), bar);
  for (uint8_t b : sc.s().pc.text_page(1)) ASSERT_EQ(b, 0x66);
}

TEST(MarkFunctionKey, MarksAndUnmarksTheLabelCells) {
  Screen sc("S 0 79 0 23 7 112 7 112 2 0\n|A,B,C,Start\n-\n");
  vfs::draw_screen(sc.s());
  auto before = sc.page();
  // Key 4's label cells are columns 8 * 3 + 2 = 26 through 31, and their attribute is raised by
  // 128. A negative key number removes the mark, and marking key 10 twice leaves the page as it
  // was.
  vfs::mark_function_key(sc.s(), 4);
  for (int col = 0; col < 80; ++col) {
    bool marked = col >= 26 && col <= 31;
    ASSERT_EQ(sc.attr(24, col), marked ? 27 + 128 : before[static_cast<std::size_t>((24 * 80 + col) * 2 + 1)]) << col;
  }
  vfs::mark_function_key(sc.s(), -4);
  EXPECT_EQ(sc.page(), before);
  vfs::mark_function_key(sc.s(), 10);
  vfs::mark_function_key(sc.s(), 10);
  EXPECT_EQ(sc.page(), before);
}

// The cells follow the window: row top + 24, columns left + 8 (k - 1) + 2 onward.
TEST(MarkFunctionKey, FollowsAWindowNotAtColumnZero) {
  // Window left 10 and top 0: key 2 marks row 24, columns 10 + 8 + 2 = 20 through 25.
  Screen sc("S 10 20 0 8 23 31 48 79 1 0\n-\n");
  vfs::draw_screen(sc.s());
  auto before = sc.page();
  vfs::mark_function_key(sc.s(), 2);
  for (int col = 0; col < 80; ++col) {
    const auto at = static_cast<std::size_t>((24 * 80 + col) * 2 + 1);
    const bool marked = col >= 20 && col <= 25;
    ASSERT_EQ(sc.attr(24, col), static_cast<uint8_t>(before[at] + (marked ? 128 : 0))) << col;
  }
}

TEST(MarkFunctionKey, WritesNothingOffTheScreen) {
  Screen sc(std::string(kHeader) + "|A,B\n-\n");
  vfs::draw_screen(sc.s());
  auto before = sc.page();
  vfs::mark_function_key(sc.s(), 2);  // row 2 + 24 lies below the screen
  EXPECT_EQ(sc.page(), before);
}

TEST(DrawScreen, LeftCodeNamesAnActionRunBeforeDrawing) {
  // A left value of 150 splits into action slot 1 and column 50; with width 20 the right edge is
  // 70.
  Screen sc("S 150 20 2 8 23 31 48 79 1 0\n-\n");
  sc.s().config.action_table[1] = record<1>;
  vfs::draw_screen(sc.s());
  EXPECT_EQ(sc.s().ui.window_left, 50);
  EXPECT_EQ(sc.s().ui.window_right, 70);
  ASSERT_EQ(g_calls, std::vector<int>{1});
  EXPECT_EQ(g_window_left_at_call[0], 50);
  // The window's corner still holds 'Q', so the action ran before anything was drawn.
  EXPECT_EQ(g_char_at_call[0], 'Q');  // nothing drawn yet
  EXPECT_EQ(sc.ch(2, 50), 218);
}

TEST(DrawScreen, LabelItemAndTrailerActionsRunInOrder) {
  // Each code is slot * 100 + column: 105 is slot 1 at column 5, 205 is slot 2, the item's 405 is
  // slot 4, and the header's 320 is slot 3. Labels run first, then the item, then the header's
  // code last.
  Screen sc("S 0 79 0 23 7 112 7 112 2 320\n.105 1 7 \"a\"\n.205 2 7 \"b\"\n:405 3 0 0 0 0 \"item\"\n|K\n-\n");
  sc.s().config.action_table = recording_table(std::make_index_sequence<25>());
  // The last label's action gives the result.
  EXPECT_EQ(vfs::draw_screen(sc.s()), 42);
  EXPECT_EQ(g_calls, (std::vector<int>{1, 2, 4, 3}));
  EXPECT_EQ(sc.ch(1, 5), 'a');
  EXPECT_EQ(sc.ch(3, 5), 'i');
  // A label's text is written before its action runs, an item's after.
  auto char_at_call = [](std::size_t call, int row, int col) {
    return g_page_at_call[call][static_cast<std::size_t>((row * 80 + col) * 2)];
  };
  ASSERT_EQ(g_page_at_call.size(), 4u);
  EXPECT_EQ(char_at_call(0, 1, 5), 'a');
  EXPECT_EQ(char_at_call(1, 2, 5), 'b');
  // When the item's action ran, its text was not yet on the page.
  EXPECT_EQ(char_at_call(2, 3, 5), ' ');
}

TEST(DrawScreen, CodesOfEmptyOrMissingSlotsDoNothing) {
  // Codes 2600 and 2505 name slots 26 and 25, past the 25-entry table. -205 is negative and slot 9
  // is set to null. Only 1005, slot 10, runs and gives 50.
  Screen sc("S 0 79 0 23 7 112 7 112 2 2600\n.2505 1 7 \"x\"\n.-205 2 7 \"y\"\n.905 3 7 \"z\"\n.1005 4 7 \"w\"\n-\n");
  sc.s().config.action_table = recording_table(std::make_index_sequence<25>());
  sc.s().config.action_table[9] = nullptr;
  EXPECT_EQ(vfs::draw_screen(sc.s()), 50);
  EXPECT_EQ(g_calls, std::vector<int>{10});
  EXPECT_EQ(vfs::run_action(sc.s(), 25), 0);
  EXPECT_EQ(vfs::run_action(sc.s(), -1), 0);
  EXPECT_EQ(vfs::run_action(sc.s(), 9), 0);
  EXPECT_EQ(g_calls, std::vector<int>{10});
}

TEST(DrawScreen, CellsOutsideTheScreenAreNotWritten) {
  // A window reaching past the right and bottom edges, a label running off the right
  // edge, a label below the screen and one left of it.
  Screen sc("S 70 20 20 10 23 31 48 79 1 0\n.8 1 30 \"ABCDE\"\n.1 9 30 \"low\"\n.-72 3 30 \"left\"\n-\n");
  // The window spans columns 70 to 90 and rows 20 to 30. The label at window column 8 starts at
  // screen column 78, so only "AB" fit. The label at column -72 starts at screen column -2, so its
  // first two letters are dropped.
  vfs::draw_screen(sc.s());
  EXPECT_EQ(sc.ch(21, 78), 'A');
  EXPECT_EQ(sc.ch(21, 79), 'B');
  EXPECT_EQ(sc.ch(22, 0), ' ');  // screen fill, not 'C'
  EXPECT_EQ(sc.attr(22, 0), 23);
  EXPECT_EQ(sc.ch(20, 70), 218);
  EXPECT_EQ(sc.ch(24, 70), 179);  // the window's left edge reaches row 24
  EXPECT_EQ(sc.ch(23, 0), 'f');   // "left" from column -2: only its last letters
  EXPECT_EQ(sc.ch(23, 1), 't');
  EXPECT_EQ(sc.ch(22, 79), ' ');  // nothing of it wrapped onto the row above
}

TEST(DrawScreen, WithoutScreensDrawsNothing) {
  // A file holding only a dash line loads zero screens, so the page keeps its 'Q' fill.
  Screen sc("-\n");
  auto before = sc.page();
  EXPECT_EQ(vfs::draw_screen(sc.s()), 0);
  EXPECT_EQ(sc.page(), before);
}

}  // namespace
