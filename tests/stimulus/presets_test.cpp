// The preset table and the mark on the preset grid of the main screen.
#include "stimulus/presets.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "support/test_station.h"

namespace {

using testing_support::TempDir;
using testing_support::TestStation;

constexpr int32_t kP16 = 3;  // ParamBlock entry 16 is 3.7: presets take it truncated

// The _p11_0 fields are what a preset sets when params[11] truncates to 0, and the _p11_1 fields
// are what it sets otherwise.
struct PresetRow {
  int16_t preset;
  int16_t test_mode;
  int32_t size;
  int32_t element_count;
  std::array<int32_t, 5> colors;
  int16_t levels_p11_0, levels_p11_1;
  int32_t inner_p11_0, outer_p11_0, inner_p11_1, outer_p11_1;
};

// W_IN with W_OUT is the 56-point layout and N_IN with N_OUT the eight-point layout, as the ring
// layout tests decode them.
constexpr int32_t W_IN = 12302002, W_OUT = 20002, N_IN = 1000000, N_OUT = 1;

// Presets 1 to 5 use mode 2 and 6 to 10 use mode 1, each group with colour 1 at 9, 10, 11, 120 and
// then 0. Presets 11 to 15 use size 0, five elements and four levels on the eight-point layout.
constexpr std::array<PresetRow, 15> kTable = {{
    {1, 2, kP16, 1, {9, 0, 0, 0, 0}, 1, 1, W_IN, W_OUT, W_IN, W_OUT},
    {2, 2, kP16, 1, {10, 0, 0, 0, 0}, 1, 1, W_IN, W_OUT, W_IN, W_OUT},
    {3, 2, kP16, 1, {11, 0, 0, 0, 0}, 1, 1, W_IN, W_OUT, W_IN, W_OUT},
    {4, 2, kP16, 1, {120, 0, 0, 0, 0}, 1, 1, W_IN, W_OUT, W_IN, W_OUT},
    {5, 2, kP16, 1, {0, 0, 0, 0, 0}, 4, 4, N_IN, N_OUT, N_IN, N_OUT},
    {6, 1, kP16, 1, {9, 0, 0, 0, 0}, 1, 4, W_IN, W_OUT, N_IN, N_OUT},
    {7, 1, kP16, 1, {10, 0, 0, 0, 0}, 1, 4, W_IN, W_OUT, N_IN, N_OUT},
    {8, 1, kP16, 1, {11, 0, 0, 0, 0}, 1, 4, W_IN, W_OUT, N_IN, N_OUT},
    {9, 1, kP16, 1, {120, 0, 0, 0, 0}, 1, 4, W_IN, W_OUT, N_IN, N_OUT},
    {10, 1, kP16, 1, {0, 0, 0, 0, 0}, 4, 4, N_IN, N_OUT, N_IN, N_OUT},
    {11, 2, 0, 5, {0, 0, 9, 0, 9}, 4, 4, N_IN, N_OUT, N_IN, N_OUT},
    {12, 2, 0, 5, {0, 0, 10, 0, 10}, 4, 4, N_IN, N_OUT, N_IN, N_OUT},
    {13, 2, 0, 5, {0, 0, 11, 0, 11}, 4, 4, N_IN, N_OUT, N_IN, N_OUT},
    {14, 2, 0, 5, {0, 0, 8, 0, 8}, 4, 4, N_IN, N_OUT, N_IN, N_OUT},
    {15, 1, 0, 5, {119, 119, 112, 119, 112}, 4, 4, N_IN, N_OUT, N_IN, N_OUT},
}};

// Leftovers of an earlier preset and test that every preset must overwrite.
void dirty(vfs::Station& s) {
  // Each value differs from every value in the table, so a field a preset forgets to set shows up.
  s.stimulus.test_mode = 7;
  s.stimulus.level_count = 9;
  s.stimulus.current_level = 3;
  s.stimulus.inner_ring_code = 5;
  s.stimulus.outer_ring_code = 5;
  s.config.test_settings.stimulus_size_mm = 99;
  s.config.test_settings.element_count = 99;
  s.config.test_settings.pattern_radius_mm = 8;
  // All nine colours are set to 77, so the test can show that presets write only the first five.
  s.config.test_settings.element_colors.fill(77);
}

TEST(ApplyPreset, EveryPresetWithParamEleven) {
  TempDir dir;
  // 0.7 truncates to 0 like 0.0, so only 1.0 picks the _p11_1 columns.
  for (float p11 : {0.0f, 0.7f, 1.0f}) {
    const bool narrow_reaction = static_cast<int>(p11) != 0;
    for (const PresetRow& row : kTable) {
      SCOPED_TRACE(testing::Message() << "preset " << row.preset << ", ParamBlock[11] " << p11);
      TestStation t(dir.path());
      vfs::Station& s = t.station;
      s.config.params[11] = p11;
      s.config.params[16] = 3.7f;
      dirty(s);
      s.stimulus.active_preset = row.preset;
      EXPECT_EQ(vfs::apply_preset(s), 0);

      const auto& ts = s.config.test_settings;
      EXPECT_EQ(s.stimulus.test_mode, row.test_mode);
      EXPECT_EQ(ts.stimulus_size_mm, row.size);
      EXPECT_EQ(ts.element_count, row.element_count);
      // Pattern radius and current level go back to 0 for every preset, whatever dirty left.
      EXPECT_EQ(ts.pattern_radius_mm, 0);
      EXPECT_EQ(s.stimulus.current_level, 0);
      for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(ts.element_colors[i], row.colors[i]) << "colour " << i + 1;
      // Colours 6 to 9 keep dirty's 77.
      for (std::size_t i = 5; i < 9; ++i) EXPECT_EQ(ts.element_colors[i], 77) << "colour " << i + 1;
      EXPECT_EQ(s.stimulus.level_count, narrow_reaction ? row.levels_p11_1 : row.levels_p11_0);
      EXPECT_EQ(s.stimulus.inner_ring_code, narrow_reaction ? row.inner_p11_1 : row.inner_p11_0);
      EXPECT_EQ(s.stimulus.outer_ring_code, narrow_reaction ? row.outer_p11_1 : row.outer_p11_0);
    }
  }
}

// What tools read of a preset agrees with what applying it sets.
TEST(PresetInfo, EveryPresetAsApplied) {
  for (const PresetRow& row : kTable) {
    const std::optional<vfs::PresetInfo> info = vfs::preset_info(row.preset);
    ASSERT_TRUE(info.has_value()) << row.preset;
    EXPECT_EQ(info->test_mode, row.test_mode) << row.preset;
    // level_count matches applying with params[11] at 0, and level_count_param11 matches the other
    // case.
    EXPECT_EQ(info->level_count, row.levels_p11_0) << row.preset;
    EXPECT_EQ(info->level_count_param11, row.levels_p11_1) << row.preset;
  }
  // Numbers outside 1 to 15 give no info.
  for (int p : {0, -1, 16, 300}) EXPECT_FALSE(vfs::preset_info(p).has_value()) << p;
}

TEST(ApplyPreset, NumbersOffTheTableOnlyReset) {
  TempDir dir;
  for (int16_t p : {int16_t{0}, int16_t{-1}, int16_t{16}, int16_t{300}}) {
    TestStation t(dir.path());
    vfs::Station& s = t.station;
    dirty(s);
    s.stimulus.active_preset = p;
    vfs::apply_preset(s);
    // Test mode, size and element count keep dirty's values. Radius, level count, the 56-point
    // layout and colour 1 are reset, and colour 6 keeps 77.
    EXPECT_EQ(s.stimulus.test_mode, 7) << p;
    EXPECT_EQ(s.config.test_settings.stimulus_size_mm, 99) << p;
    EXPECT_EQ(s.config.test_settings.element_count, 99) << p;
    EXPECT_EQ(s.config.test_settings.pattern_radius_mm, 0) << p;
    EXPECT_EQ(s.stimulus.level_count, 1) << p;
    EXPECT_EQ(s.stimulus.inner_ring_code, W_IN) << p;
    EXPECT_EQ(s.stimulus.outer_ring_code, W_OUT) << p;
    EXPECT_EQ(s.config.test_settings.element_colors[0], 0) << p;
    EXPECT_EQ(s.config.test_settings.element_colors[5], 77) << p;
  }
}

struct MarkCase {
  const char* name;
  int16_t left, right, top, bottom;
  int16_t preset;
  std::optional<std::pair<int, int>> mark;  // zero-based row, column
};
// gtest prints a case by its name in failure messages.
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class SelectPreset : public ::testing::TestWithParam<MarkCase> {};

// The screen is filled with a pattern; only the grid cells inside the window become
// blanks (attributes kept) and only the mark cell gets the triangle in 0xEE.
TEST_P(SelectPreset, ClearsTheGridAndMarksOnlyInsideTheWindow) {
  const MarkCase& c = GetParam();
  TempDir dir;
  TestStation t(dir.path());
  vfs::Station& s = t.station;
  s.ui.window_left = c.left;
  s.ui.window_right = c.right;
  s.ui.window_top = c.top;
  s.ui.window_bottom = c.bottom;
  auto screen = s.text_screen();
  // The page alternates character and attribute bytes, so every cell starts as 'x' with attribute
  // 0x17.
  for (std::size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint8_t>(i % 2 == 0 ? 'x' : 0x17);
  s.stimulus.preset_number = c.preset;
  s.stimulus.test_mode = 7;

  // The active preset becomes preset_number even when the number is off the table.
  EXPECT_EQ(vfs::select_preset(s), 0);
  EXPECT_EQ(s.stimulus.active_preset, c.preset);
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 80; ++col) {
      const bool in_window = row >= c.top && row <= c.bottom && col >= c.left && col <= c.right;
      // Grid cells are the rows from top + 10 to bottom - 4 in columns left + 3, left + 28 and
      // left + 53.
      const bool grid =
          row >= c.top + 10 && row <= c.bottom - 4 && (col == c.left + 3 || col == c.left + 28 || col == c.left + 53);
      const bool is_mark = c.mark && c.mark->first == row && c.mark->second == col;
      uint8_t ch = is_mark ? 16 : (grid && in_window) ? ' ' : 'x';
      uint8_t attr = is_mark ? 0xEE : 0x17;
      ASSERT_EQ(t.char_at(row, col), ch) << "row " << row << " col " << col;
      ASSERT_EQ(t.attr_at(row, col), attr) << "row " << row << " col " << col;
    }
  // Only presets 1 to 15 are applied, and applying one changes the test mode from 7.
  if (c.preset >= 1 && c.preset <= 15)
    EXPECT_NE(s.stimulus.test_mode, 7);
  else
    EXPECT_EQ(s.stimulus.test_mode, 7);
}

// A mark lands at row top + 10 + 2 x ((preset - 1) mod 5), in column left + 3, 28 or 53 for
// presets 1 to 5, 6 to 10 and 11 to 15. Preset 15 in a window at 2, 1 gives row 1 + 10 + 8 = 19
// and column 2 + 53 = 55. Preset 12 at 40, 10 would give column 93 and preset 13 at 10 would give
// column 63, both outside, so there is no mark.
INSTANTIATE_TEST_SUITE_P(Cases, SelectPreset,
                         ::testing::Values(MarkCase{"Preset7", 0, 79, 0, 23, 7, std::pair{12, 28}},
                                           MarkCase{"Preset1", 0, 79, 0, 23, 1, std::pair{10, 3}},
                                           MarkCase{"Preset15ShiftedWindow", 2, 76, 1, 23, 15, std::pair{19, 55}},
                                           MarkCase{"Preset11", 0, 79, 0, 23, 11, std::pair{10, 53}},
                                           MarkCase{"ZeroPutsNoMark", 0, 79, 0, 23, 0, std::nullopt},
                                           MarkCase{"SixteenPutsNoMark", 0, 79, 0, 23, 16, std::nullopt},
                                           MarkCase{"NegativePutsNoMark", 0, 79, 0, 23, -4, std::nullopt},
                                           MarkCase{"GridBeyondTheScreen", 40, 79, 10, 24, 12, std::nullopt},
                                           MarkCase{"GridBeyondTheWindow", 10, 40, 0, 23, 13, std::nullopt}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
