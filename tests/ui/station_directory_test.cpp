// The shipped station directory: its main screen fits the preset grid and the key bar
// that the guided flow marks, its pages and help fit their windows, and its
// configuration files load completely.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "shell/load_configuration.h"
#include "station.h"
#include "stimulus/presets.h"
#include "support/test_station.h"
#include "ui/guide_pages.h"
#include "ui/menu_file.h"
#include "ui/screen.h"

using testing_support::TestStation;

namespace {

// The station directory path comes from the build definition VFS_STATION_DIR.
const std::filesystem::path kStation = VFS_STATION_DIR;

// Reads in binary and strips one trailing '\r', so files with DOS line ends give the same lines. A
// file that fails to open records a failure and yields no lines.
std::vector<std::string> file_lines(const std::string& name) {
  std::ifstream in(kStation / name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

struct Shipped {
  // Loads the menu first, then the configuration, from the shipped directory.
  TestStation t{kStation};
  Shipped() {
    vfs::load_menu_file(t.station);
    vfs::load_configuration(t.station);
  }
  vfs::Station& s() { return t.station; }
};

TEST(StationDirectory, MainScreenHoldsThePresetGridAndTheKeyBar) {
  Shipped sh;
  ASSERT_EQ(sh.s().ui.menu_model[0], 1);
  vfs::draw_screen(sh.s());
  EXPECT_EQ(sh.s().ui.window_left, 0);
  EXPECT_EQ(sh.s().ui.window_top, 0);
  EXPECT_EQ(sh.s().ui.window_bottom, 23);

  // The rows that the preset mark clears hold nothing in the mark columns.
  for (int row = 10; row <= 19; ++row)
    for (int col : {3, 28, 53}) EXPECT_EQ(sh.t.char_at(row, col), ' ') << row << "," << col;
  for (int16_t p = 1; p <= 15; ++p) {
    sh.s().stimulus.preset_number = p;
    vfs::select_preset(sh.s());
    // The 15 presets form three columns of five, two rows apart; preset 7 lands on row 10 + 1 * 2
    // = 12, column 3 + 1 * 25 = 28.
    int row = 10 + (p - 1) % 5 * 2, col = 3 + (p - 1) / 5 * 25;
    EXPECT_EQ(sh.t.char_at(row, col), 16) << "preset " << p;
    EXPECT_EQ(sh.t.char_at(row, col + 1), ' ');
    EXPECT_NE(sh.t.char_at(row, col + 2), ' ') << "preset " << p << " has no label";
  }

  std::string bar = sh.t.row_text(24);
  const std::map<int, std::string> labels = {{2, "Result"}, {3, "Test"},  {4, "Start"},
                                             {6, "Read"},   {7, "Write"}, {10, "Exit"}};
  // Key k's label starts at column 8k - 6; key 4 gives column 26, the first of the columns marked
  // below.
  for (auto [key, label] : labels) EXPECT_EQ(bar.substr(static_cast<std::size_t>(8 * key - 6), label.size()), label);
  vfs::mark_function_key(sh.s(), 4);
  for (int col = 26; col <= 31; ++col) EXPECT_TRUE(sh.t.attr_at(24, col) & 0x80);
}

TEST(StationDirectory, GuidePagesFitTheirWindow) {
  // Guide pages 1 to 14 start drawing at row 7. A line starting with "!" takes two rows and any
  // other line takes one; each line must fit in 74 columns, and the page must end by row 21.
  for (int16_t n = 1; n <= 14; ++n) {
    auto lines = file_lines(vfs::guide_page_file_name(n));
    int row = 7;
    for (const auto& line : lines) {
      EXPECT_LE(line.size(), 74u) << "page " << n << ": " << line;
      row += line.starts_with("!") ? 2 : 1;
    }
    EXPECT_LE(row, 21) << "page " << n << " runs past its window";
    EXPECT_GE(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with("!")) << "page " << n << " has no heading";
  }
}

TEST(StationDirectory, HelpFitsOnePage) {
  auto lines = file_lines("help.ini");
  // The help page shows 23 rows of 78 characters between its borders, so a longer file would be
  // cut off.
  EXPECT_LE(lines.size(), 23u);
  for (const auto& line : lines) EXPECT_LE(line.size(), 78u) << line;
}

TEST(StationDirectory, ConfigurationLoadsCompletely) {
  for (const char* name : {"pltm.ini", "plt.ini", "pltg.ini"}) {
    auto lines = file_lines(name);
    ASSERT_EQ(lines.size(), 16u) << name;
    // Each line is "index r g b" with the index equal to the line number and each component within
    // 0 to 63.
    for (int i = 0; i < 16; ++i) {
      std::istringstream in(lines[static_cast<std::size_t>(i)]);
      int index = -1, r = -1, g = -1, b = -1;
      in >> index >> r >> g >> b;
      EXPECT_EQ(index, i) << name;
      for (int c : {r, g, b}) EXPECT_TRUE(c >= 0 && c <= 63) << name << " entry " << i;
    }
  }
  Shipped sh;
  const auto& cfg = sh.s().config;
  EXPECT_EQ(sh.t.pc.palette(), cfg.text_palette);
  // The legend bands of the diagrams grow brighter.
  auto brightness = [](pc::LongColor c) { return 30 * (c & 63) + 59 * ((c >> 8) & 63) + 11 * ((c >> 16) & 63); };
  for (std::size_t band = 2; band <= 10; ++band)
    EXPECT_GT(brightness(cfg.diagram_palette[band]), brightness(cfg.diagram_palette[band - 1])) << band;

  for (std::size_t col = 0; col < 4; ++col) {
    // Each of the four luminance columns rises strictly over its 64 rows.
    for (std::size_t row = 1; row < 64; ++row) ASSERT_GT(cfg.luminance[row][col], cfg.luminance[row - 1][col]);
  }
  EXPECT_GT(cfg.luminance[63][3], 80.0f);
  EXPECT_LT(cfg.luminance[63][3], 120.0f);

  // The shipped configuration matches the defaults except for entry 16.
  auto params = vfs::kDefaultParams;
  params[16] = 3.0f;
  EXPECT_EQ(cfg.params, params);
  EXPECT_EQ(cfg.test_settings.stimulus_size_mm, 3);
  EXPECT_EQ(sh.s().records.file_picture.view(), "*.OP?");

  const char* samples[] = {"EL1D0209.OP4", "SU1S0209.OP4", "PN01S310.OP4", "GT1S0109.OP4", "LN1D01CC.OP4"};
  const auto& table = sh.s().records.diagnosis_texts().bytes;
  for (std::size_t line = 0; line < 5; ++line) {
    // Each table line is 56 bytes; the string stops at the first 0, so a line without one inside
    // its 56 bytes would fail the size check below.
    std::string text(reinterpret_cast<const char*>(table.data()) + line * 56);
    EXPECT_EQ(text.substr(0, 12), samples[line]);
    EXPECT_GT(text.size(), 14u);
    EXPECT_LE(text.size(), 56u);  // 55 characters and the last line's line end
  }
  // A 0 right after the fifth line ends the table.
  EXPECT_EQ(table[5 * 56], 0);
}

}  // namespace
