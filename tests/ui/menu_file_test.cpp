// Reading "menu.ini" into the cells of the menu model.
#include "ui/menu_file.h"

#include <gtest/gtest.h>

#include "station.h"
#include "support/test_station.h"

using testing_support::TempDir;
using testing_support::TestStation;

namespace {

// Tests load_menu_file by writing a menu.ini into a temporary directory, loading it into a fresh
// TestStation and reading back ui.menu_model. Cell 0 of the model holds the number of screens that
// loaded, cell n holds the index where screen n's block starts, and every block ends with 999. A
// block opens with four offsets, one for each of the label, item, field and key-label sections,
// counted from the block start, with 0 for an absent section. The ten header values follow, then
// the sections themselves. The cases cover the layout of each section kind, how screens are
// counted on short, damaged or oversized files, and how a value that is not a number is handled.
constexpr const char* kHeader = "S 0 79 0 23 7 112 7 112 2 0\n";
// The ten numbers of kHeader as stored; in every block they sit right after the four section
// offsets, so the first section starts 14 cells into the block.
const std::vector<int16_t> kHeaderCells = {0, 79, 0, 23, 7, 112, 7, 112, 2, 0};

// The cells of screen n from its block start through its 999.
std::vector<int16_t> block(const vfs::Station& s, int n) {
  const auto& m = s.ui.menu_model;
  std::vector<int16_t> cells;
  // Copies from the block start up to and including the first 999, or up to the end of the model
  // if no 999 follows.
  for (std::size_t i = static_cast<std::size_t>(m[static_cast<std::size_t>(n)]); i < m.size(); ++i) {
    cells.push_back(m[i]);
    if (m[i] == 999) break;
  }
  return cells;
}

std::vector<int16_t> text_cells(const std::string& text) {
  std::vector<int16_t> cells;
  // Goes through int8_t so bytes above 127 become negative, as the loader stores them; for example
  // 0xA0 gives -96.
  for (char c : text) cells.push_back(static_cast<int16_t>(static_cast<int8_t>(c)));
  return cells;
}

std::vector<int16_t> join(std::initializer_list<std::vector<int16_t>> parts) {
  std::vector<int16_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// menu.ini is written only when text is given, so std::nullopt tests a missing file. The screen
// and preset are set to 3 and 7 first, so a later check can see that loading sets them again;
// load_menu_file must return 0 even for bad files.
struct Loaded {
  TempDir dir;
  std::unique_ptr<TestStation> t;
  explicit Loaded(const std::optional<std::string>& menu) {
    if (menu) dir.write("menu.ini", *menu);
    t = std::make_unique<TestStation>(dir.path());
    t->station.stimulus.preset_number = 7;
    t->station.ui.current_screen = 3;
    EXPECT_EQ(vfs::load_menu_file(t->station), 0);
  }
  vfs::Station& s() { return t->station; }
  int16_t screens() { return s().ui.menu_model[0]; }
};

struct BlockCase {
  const char* name;
  std::string body;            // the lines after the header line, up to the "-" line
  std::vector<int16_t> cells;  // the block after the header
};

class ScreenBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(ScreenBlock, HoldsTheSectionsInOrder) {
  // One screen block: the header, the case's section lines, and a dash line that ends the file.
  Loaded l(std::string(kHeader) + GetParam().body + "-\n");
  ASSERT_EQ(l.screens(), 1);
  // The first block starts at cell 40: one count cell plus the 39 start slots, which also cap the
  // screen count in too_many_screens.
  EXPECT_EQ(l.s().ui.menu_model[1], 40);
  EXPECT_EQ(block(l.s(), 1), GetParam().cells);
}

// Label text and item text each end with 0, and each label or item section ends with one more 0;
// fields are stored as bare numbers, six per field, so two fields on one line give 12 cells. Key
// labels are separated by 0 with no 0 before the 999, and an empty key label still leaves its
// separator. Carriage returns never reach the cells.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenBlock,
    ::testing::Values(BlockCase{"no_sections", "", join({{0, 0, 0, 0}, kHeaderCells, {999}})},
                      BlockCase{"label_without_quotes_and_tail", ".5 2 14 \"Hello\" ignored\n",
                                join({{14, 0, 0, 0}, kHeaderCells, {5, 2, 14}, text_cells("Hello"), {0, 0, 999}})},
                      BlockCase{"cp866_text_is_negative", ".1 1 7 \"\xA0\xE1\"\n",
                                join({{14, 0, 0, 0}, kHeaderCells, {1, 1, 7, -96, -31, 0, 0, 999}})},
                      BlockCase{"items", ":3 10 1 2 3 4 \"One\"\n:3 12 0 0 0 0 \"Two\"\n",
                                join({{0, 14, 0, 0},
                                      kHeaderCells,
                                      {3, 10, 1, 2, 3, 4},
                                      text_cells("One"),
                                      {0},
                                      {3, 12, 0, 0, 0, 0},
                                      text_cells("Two"),
                                      {0, 0, 999}})},
                      BlockCase{"two_fields_on_one_line", "*1 2 3 4 5 6 *7 8 9 10 11 12\n",
                                join({{0, 0, 14, 0}, kHeaderCells, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 999}})},
                      BlockCase{
                          "empty_middle_key_label", "|Help,,Exit\n",
                          join({{0, 0, 0, 14}, kHeaderCells, text_cells("Help"), {0, 0}, text_cells("Exit"), {999}})},
                      BlockCase{"all_sections", ".1 1 7 \"L\"\n:2 3 0 0 0 0 \"I\"\n*1 1 1 1 1 1\n|A,B\n",
                                join({{14, 20, 29, 36},
                                      kHeaderCells,
                                      {1, 1, 7, 'L', 0, 0},
                                      {2, 3, 0, 0, 0, 0, 'I', 0, 0},
                                      {1, 1, 1, 1, 1, 1, 0},
                                      {'A', 0, 'B', 999}})},
                      BlockCase{"dos_line_ends", ".5 2 14 \"Hi\"\r\n|F\r\n",
                                join({{14, 0, 0, 21}, kHeaderCells, {5, 2, 14, 'H', 'i', 0, 0}, {'F', 999}})}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(MenuFile, SetsScreenAndPresetWhenLoadingEnds) {
  // Loaded set the screen to 3 and the preset to 7 before loading; both must read 1 afterwards.
  Loaded l(std::string(kHeader) + "-\n");
  EXPECT_EQ(l.s().ui.current_screen, 1);
  EXPECT_EQ(l.s().stimulus.preset_number, 1);
}

struct ShapeCase {
  const char* name;
  std::optional<std::string> file;
  int16_t screens;
};

class MenuShape : public ::testing::TestWithParam<ShapeCase> {};

// Each repetition is a header, a label and a key line, with no dash line, so each screen is ended
// by the next header or by the end of the file.
std::string screens_text(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += std::string(kHeader) + ".1 1 7 \"Screen\"\n|F1\n";
  return text;
}

// The screen is 1 even when no screen loaded, as in missing_file.
TEST_P(MenuShape, CountsTheScreensThatLoaded) {
  Loaded l(GetParam().file);
  EXPECT_EQ(l.screens(), GetParam().screens);
  EXPECT_EQ(l.s().ui.current_screen, 1);
  // Every screen counted is complete.
  for (int n = 1; n <= l.screens(); ++n) EXPECT_EQ(block(l.s(), n).back(), 999) << "screen " << n;
}

// A dash line before any header gives zero screens. A file that ends inside a label or inside the
// header still counts its screen, and the loop below shows that screen is still closed with 999.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuShape,
    ::testing::Values(
        ShapeCase{"missing_file", std::nullopt, 0}, ShapeCase{"dash_first", "-\nS 0 79 0 23 7 112 7 112 2 0\n", 0},
        ShapeCase{"header_starting_with_a_digit", "1 0 79 0 23 7 112 7 112 2 0\n-\n", 1},
        ShapeCase{"second_star_line_opens_a_screen", std::string(kHeader) + "*1 2 3 4 5 6\n*7 8 9 10 11 12\n-\n", 2},
        ShapeCase{"no_dash_line", screens_text(2), 2},
        ShapeCase{"ends_inside_a_label", std::string(kHeader) + ".1 1 7 \"unfinished", 1},
        ShapeCase{"ends_inside_the_header", "S 0 79 0", 1},
        ShapeCase{"too_many_screens", screens_text(100) + "-\n", 39},
        // Each screen needs 27 cells; the model holds 8000.
        ShapeCase{"too_many_cells",
                  [] {
                    // The first screen fits. Its 7900-character label brings the model to 7960
                    // cells, and the second screen's fixed cells plus its 200 characters pass
                    // 8000, so only one screen counts.
                    std::string text = std::string(kHeader) + ".1 1 7 \"" + std::string(7900, 'x') + "\"\n";
                    return text + std::string(kHeader) + ".1 1 7 \"" + std::string(200, 'y') + "\"\n-\n";
                  }(),
                  1},
        // The noise opens a screen; the empty line after it opens a second one.
        ShapeCase{"binary_noise", std::string("\x01\xFF\"\"\x00.:*|,\n\n\x1A", 13), 2}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(MenuFile, NotANumberLeavesZeroAndTheLineIsSkipped) {
  // The "|X" line after the failed header is still read as the key labels.
  Loaded l("S 0 79 zero 23 7 112 7 112 2 0\n|X\n-\n");
  ASSERT_EQ(l.screens(), 1);
  // The header takes 0 and 79, then fails on "zero" for its other eight values.
  EXPECT_EQ(block(l.s(), 1), join({{0, 0, 0, 14}, {0, 79, 0, 0, 0, 0, 0, 0, 0, 0}, {'X', 999}}));
}

}  // namespace
