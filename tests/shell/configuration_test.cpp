// Start-up configuration: shared defaults, the seven optional files and the dispatch
// tables, on small files in a temporary station directory.
#include <gtest/gtest.h>

#include <cstring>

#include "shell/load_configuration.h"
#include "shell/startup.h"
#include "support/run_station.h"
#include "support/test_station.h"

using testing_support::TempDir;
using testing_support::TestStation;

namespace {

std::string diagnosis_line(vfs::Station& s, std::size_t line) {
  const auto& bytes = s.records.diagnosis_texts().bytes;
  const char* start = reinterpret_cast<const char*>(bytes.data()) + line * 56;
  return std::string(start, strnlen(start, bytes.size() - line * 56));
}

TEST(Configuration, WithoutFilesEverythingHasItsDefault) {
  TempDir dir;
  TestStation t(dir.path());
  vfs::Station& s = t.station;
  // Disturb what start-up must reset.
  s.stimulus.preset_number = 9;
  s.stimulus.test_mode = 1;
  s.config.params[0] = 5.0f;
  s.records.diagnosis_texts().bytes[0] = 'x';
  s.records.current_record().set_inner_ring_code(77);
  s.config.test_settings.sweep_rate = 1;
  s.config.key_timeout_factor = 1.0f;
  t.pc.remap_palette(3, 0);

  // A directory with none of the optional files still loads with a 0 result.
  EXPECT_EQ(vfs::load_configuration(s), 0);

  EXPECT_EQ(t.pc.palette(), pc::kStandardPalette);
  EXPECT_EQ(s.config.text_palette, pc::kStandardPalette);
  EXPECT_EQ(s.config.diagram_palette, pc::kStandardPalette);
  for (const auto& row : s.config.luminance)
    for (float v : row) ASSERT_EQ(v, 0.0f);
  // The default file picture is used when picture.ini is absent.
  EXPECT_EQ(s.records.file_picture.view(), "c:\\dv40\\tarn\\mirt_kso\\*.op?");
  EXPECT_EQ(s.config.params, vfs::kDefaultParams);
  EXPECT_EQ(s.records.diagnosis_texts().bytes[0], 0);
  EXPECT_EQ(s.records.current_record().inner_ring_code(), 0);
  EXPECT_EQ(s.stimulus.preset_number, 1);
  EXPECT_EQ(s.stimulus.test_mode, 2);
  EXPECT_EQ(s.stimulus.active_preset, 0);
  EXPECT_EQ(s.stimulus.inner_ring_code, 2002002);
  EXPECT_EQ(s.stimulus.outer_ring_code, 20002);
  EXPECT_EQ(s.stimulus.point_count, 56);
  EXPECT_EQ(s.config.test_settings.sweep_rate, 3524);
  EXPECT_EQ(s.config.test_settings.stimulus_size_mm, 0);
  EXPECT_EQ(s.config.test_settings.graphics_mode_index, 11);
  EXPECT_EQ(s.config.key_timeout_factor, 0.091f);

  const auto& actions = s.config.action_table;
  // Only slots 1 to 4, 6, 7, 15, 22 and 23 of the action table get handlers, and slots 6 and 7
  // share one handler.
  for (std::size_t slot = 0; slot < actions.size(); ++slot) {
    bool filled = (slot >= 1 && slot <= 4) || slot == 6 || slot == 7 || slot == 15 || slot == 22 || slot == 23;
    EXPECT_EQ(actions[slot] != nullptr, filled) << "slot " << slot;
  }
  EXPECT_EQ(actions[6], actions[7]);
  EXPECT_TRUE(s.config.results_table[2]);
}

struct PaletteCase {
  const char* name;
  std::string pltm;
  // Lists only the entries that differ from the standard palette, as (index, colour) pairs.
  std::vector<std::pair<int, pc::LongColor>> changed;  // index, colour; all others standard
};

class PaletteFile : public ::testing::TestWithParam<PaletteCase> {};

// pltm.ini is read as groups of four numbers (index, red, green, blue), and only complete groups
// with an index from 0 to 15 change a colour.
TEST_P(PaletteFile, ChangesExactlyTheGroupsThatAreWhole) {
  TempDir dir;
  dir.write("pltm.ini", GetParam().pltm);
  TestStation t(dir.path());
  vfs::load_configuration(t.station);
  pc::PaletteColors expected = pc::kStandardPalette;
  for (auto [index, colour] : GetParam().changed) expected[static_cast<std::size_t>(index)] = colour;
  EXPECT_EQ(t.station.config.text_palette, expected);
  EXPECT_EQ(t.pc.palette(), expected);  // the text screen shows it at once
}

// Group i sets index i % 16 to red i, so groups(17) ends with "0 16 0 0".
std::string groups(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += std::to_string(i % 16) + " " + std::to_string(i) + " 0 0\n";
  return text;
}

// Cases from the rules shown: a trailing partial group is ignored, an index of 16 ends reading so
// later groups are lost, a non-number ends reading, and tabs and CRLF separate numbers like
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaletteFile,
    ::testing::Values(
        PaletteCase{"one_group", "1 63 0 0\n", {{1, pc::rgb6(63, 0, 0)}}},
        PaletteCase{
            "dos_line_ends_and_tabs", "2\t1 2 3\r\n4 0 0 63\r\n", {{2, pc::rgb6(1, 2, 3)}, {4, pc::rgb6(0, 0, 63)}}},
        // 17 groups: only the first 64 numbers count, so group 16 (index 0, red 16) is lost.
        PaletteCase{"only_64_numbers", groups(17),
                    [] {
                      // Expected result for 17 groups: indices 0 to 15 get red 0 to 15, and index
                      // 0 keeps red 0.
                      std::vector<std::pair<int, pc::LongColor>> v;
                      for (int i = 0; i < 16; ++i) v.push_back({i, pc::rgb6(i, 0, 0)});
                      return v;
                    }()},
        PaletteCase{"incomplete_last_group", "1 63 0 0 2 5", {{1, pc::rgb6(63, 0, 0)}}},
        PaletteCase{"index_out_of_range_ends_the_file", "1 63 0 0 16 1 1 1 3 9 9 9", {{1, pc::rgb6(63, 0, 0)}}},
        PaletteCase{"negative_index", "-1 1 1 1", {}},
        PaletteCase{"token_not_a_number", "1 63 0 0 x 2 1 1 1", {{1, pc::rgb6(63, 0, 0)}}},
        PaletteCase{"empty_file", "", {}}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// plt.ini fills the test palette and pltg.ini the diagram palette, and neither reaches the text
// palette or the screen.
TEST(Configuration, TestAndDiagramPalettesDoNotColourTheTextScreen) {
  TempDir dir;
  dir.write("plt.ini", "1 0 63 0 8 63 63 63");
  dir.write("pltg.ini", "1 0 0 10");
  TestStation t(dir.path());
  vfs::load_configuration(t.station);
  EXPECT_EQ(t.station.config.test_palette[1], pc::rgb6(0, 63, 0));
  EXPECT_EQ(t.station.config.test_palette[8], pc::rgb6(63, 63, 63));
  EXPECT_EQ(t.station.config.diagram_palette[1], pc::rgb6(0, 0, 10));
  EXPECT_EQ(t.station.config.text_palette, pc::kStandardPalette);
  EXPECT_EQ(t.pc.palette(), pc::kStandardPalette);
}

TEST(Configuration, TextPaletteComesBackAfterAGraphicsMode) {
  TempDir dir;
  dir.write("pltm.ini", "1 63 0 0\n");
  TestStation t(dir.path());
  vfs::load_configuration(t.station);
  // What every graphics action does on its way back to the text screen.
  t.pc.set_video_mode(16);
  t.pc.remap_all_palette(t.station.config.test_palette);
  t.pc.set_video_mode(-1);
  t.pc.remap_all_palette(t.station.config.text_palette);
  EXPECT_EQ(t.pc.palette()[1], pc::rgb6(63, 0, 0));
}

// br_rgb.ini fills rows of four values in order, and rows or places the file does not reach stay
// zero.
TEST(Configuration, LuminanceRowsFillInOrder) {
  TempDir dir;
  dir.write("br_rgb.ini", "1 2 3 4\n5 6 7 8\n9 10\n");
  TestStation t(dir.path());
  vfs::load_configuration(t.station);
  const auto& lum = t.station.config.luminance;
  EXPECT_EQ(lum[0], (std::array<float, 4>{1, 2, 3, 4}));
  EXPECT_EQ(lum[1], (std::array<float, 4>{5, 6, 7, 8}));
  EXPECT_EQ(lum[2], (std::array<float, 4>{9, 10, 0, 0}));
  EXPECT_EQ(lum[3], (std::array<float, 4>{0, 0, 0, 0}));
}

TEST(Configuration, LuminanceStopsAtATokenThatIsNotANumber) {
  TempDir dir;
  // The first token that is not a number ends reading, so even the later well-formed line is
  // ignored.
  dir.write("br_rgb.ini", "0.5 1.5 abc 7\n8 9 10 11\n");
  TestStation t(dir.path());
  vfs::load_configuration(t.station);
  const auto& lum = t.station.config.luminance;
  EXPECT_EQ(lum[0], (std::array<float, 4>{0.5f, 1.5f, 0, 0}));
  EXPECT_EQ(lum[1], (std::array<float, 4>{0, 0, 0, 0}));
}

struct ParamCase {
  const char* name;
  std::string file;
  std::vector<std::pair<int, float>> changed;
  // The expected stimulus size, which these cases show is taken from param 16 truncated toward
  // zero.
  int32_t stimulus_size_mm;
};

class ParamFile : public ::testing::TestWithParam<ParamCase> {};

// paramg.ini overwrites params from index 0 onward, and params the file does not reach keep their
// defaults.
TEST_P(ParamFile, WritesOnlyTheEntriesItSupplies) {
  TempDir dir;
  dir.write("paramg.ini", GetParam().file);
  TestStation t(dir.path());
  vfs::load_configuration(t.station);
  auto expected = vfs::kDefaultParams;
  for (auto [i, v] : GetParam().changed) expected[static_cast<std::size_t>(i)] = v;
  EXPECT_EQ(t.station.config.params, expected);
  EXPECT_EQ(t.station.config.test_settings.stimulus_size_mm, GetParam().stimulus_size_mm);
}

// Line i holds i + 100, so each param's value reveals the index it came from.
std::string numbers(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += std::to_string(i + 100) + "\n";
  return text;
}

// Only the first 20 numbers are read, so 25 lines give size 116 from param 16. Truncation toward
// zero turns 3.9 into 3 and -2.7 into -2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParamFile,
    ::testing::Values(
        ParamCase{"three_numbers", "1 2 3", {{0, 1}, {1, 2}, {2, 3}}, 0},
        ParamCase{"more_than_twenty", numbers(25),
                  [] {
                    std::vector<std::pair<int, float>> v;
                    for (int i = 0; i < 20; ++i) v.push_back({i, static_cast<float>(i + 100)});
                    return v;
                  }(),
                  116},
        ParamCase{"token_not_a_number", "4 5 size 6", {{0, 4}, {1, 5}}, 0},
        ParamCase{"size_truncated_toward_zero", "0.2 0.6 10 30 8 40 0 0 0 0 0 0 0 0.2 0.2 0.2 3.9", {{16, 3.9f}}, 3},
        ParamCase{"negative_size", "0.2 0.6 10 30 8 40 0 0 0 0 0 0 0 0.2 0.2 0.2 -2.7", {{16, -2.7f}}, -2}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

struct PictureCase {
  const char* name;
  std::string file;
  std::string picture;
};

class PictureFile : public ::testing::TestWithParam<PictureCase> {};

// The picture drops the line's last character, so a file without a line end loses its final "?".
// It is cut to 76 characters, and the rest of the buffer stays zero.
TEST_P(PictureFile, GivesThePathWithoutItsLastCharacter) {
  TempDir dir;
  dir.write("picture.ini", GetParam().file);
  TestStation t(dir.path());
  vfs::load_configuration(t.station);
  EXPECT_EQ(t.station.records.file_picture.view(), GetParam().picture);
  const auto& chars = t.station.records.file_picture.chars;
  for (std::size_t i = GetParam().picture.size(); i < chars.size(); ++i) ASSERT_EQ(chars[i], 0) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureFile,
    ::testing::Values(PictureCase{"with_line_end", "A:\\REC\\*.OP?\n", "A:\\REC\\*.OP?"},
                      PictureCase{"dos_line_end", "*.OP?\r\n", "*.OP?"},
                      PictureCase{"without_line_end", "*.OP?", "*.OP"}, PictureCase{"empty", "", ""},
                      PictureCase{"too_long_is_cut", std::string(100, 'x') + "\n", std::string(76, 'x')},
                      PictureCase{"exactly_fitting", std::string(76, 'y') + "\n", std::string(76, 'y')}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(DiagnosisTexts, TwoLinesAndTheEndMark) {
  TempDir dir;
  // The stored lines drop their line ends, except the last line, which keeps its final line feed,
  // and an empty line follows as the end mark.
  dir.write("diagnost.ini", "EL1D0209.OP4 Normal field\nSU1S0209.OP4 Arcuate loss\n");
  TestStation t(dir.path());
  vfs::load_configuration(t.station);
  EXPECT_EQ(diagnosis_line(t.station, 0), "EL1D0209.OP4 Normal field");
  EXPECT_EQ(diagnosis_line(t.station, 1), "SU1S0209.OP4 Arcuate loss\n");
  EXPECT_EQ(diagnosis_line(t.station, 2), "");
}

struct LineEndCase {
  const char* name;
  std::string file;
  std::vector<std::string> lines;  // up to the empty end mark
};

class DiagnosisLineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(DiagnosisLineEnds, SplitLines) {
  TempDir dir;
  dir.write("diagnost.ini", GetParam().file);
  TestStation t(dir.path());
  vfs::load_configuration(t.station);
  for (std::size_t i = 0; i < GetParam().lines.size(); ++i)
    EXPECT_EQ(diagnosis_line(t.station, i), GetParam().lines[i]) << "line " << i;
  EXPECT_EQ(diagnosis_line(t.station, GetParam().lines.size()), "");
}

// Two line ends in a row count as one, a third is kept at the start of the next line, and CRLF
// behaves like LF.
INSTANTIATE_TEST_SUITE_P(Cases, DiagnosisLineEnds,
                         ::testing::Values(LineEndCase{"two_line_ends_are_one", "aa\n\nbb", {"aa", "bb"}},
                                           LineEndCase{"dos_empty_line", "aa\r\n\r\nbb\r\n", {"aa", "bb\n"}},
                                           LineEndCase{"three_leave_a_line_feed", "aa\n\n\nbb", {"aa", "\nbb"}},
                                           LineEndCase{"no_final_line_end", "aa\nbb", {"aa", "bb"}},
                                           LineEndCase{"empty_file", "", {}}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(DiagnosisTexts, LinesThatWouldStartOutsideTheSlotAreDropped) {
  std::string file;
  for (int i = 0; i < 40; ++i) file += "L" + std::to_string(i) + "\n";
  TempDir dir;
  dir.write("diagnost.ini", file);
  TestStation t(dir.path());
  vfs::Station& s = t.station;
  vfs::load_configuration(s);
  EXPECT_EQ(diagnosis_line(s, 35), "L35");
  EXPECT_EQ(diagnosis_line(s, 36), "L36\n");  // line 37 would start at 2072
  // Loading the diagnosis texts leaves the current record slot at 0.
  EXPECT_EQ(s.records.current_slot, 0);
}

TEST(DiagnosisTexts, ALongLineStopsAtTheEndOfTheSlot) {
  TempDir dir;
  // A single 10000-character line runs through byte 2046, and the last byte stays zero.
  dir.write("diagnost.ini", std::string(10000, 'z'));
  TestStation t(dir.path());
  vfs::Station& s = t.station;
  vfs::load_configuration(s);
  const auto& bytes = s.records.diagnosis_texts().bytes;
  EXPECT_EQ(bytes[2046], 'z');
  EXPECT_EQ(bytes[2047], 0);
  EXPECT_EQ(bytes[56], 0);  // the end mark after line 0
  EXPECT_EQ(s.records.current_slot, 0);
}

// Shutdown from a start state that is not the default: the colours and the text
// position found at start-up come back, the text palette of pltm.ini is applied again
// over whatever palette was in force, and the screen is cleared with the cursor shown.
TEST(Shutdown, PutsBackTheStartStateAndTheTextPalette) {
  TempDir dir;
  testing_support::copy_fonts(dir.path());
  dir.write("pltm.ini", "1 63 0 0\n");
  TestStation t(dir.path());
  // This start state is set before start_up, which records it, and it differs from the defaults so
  // that restoring it is observable.
  t.pc.set_text_color(14);
  t.pc.set_background_color(1);
  t.pc.set_text_position(5, 7);
  vfs::ShellState shell;
  ASSERT_EQ(vfs::start_up(t.station, shell), 0);
  // Everything start_up recorded is disturbed afterwards: palette, colours, position and screen
  // text.
  t.pc.remap_all_palette(t.station.config.diagram_palette);
  t.pc.set_text_color(3);
  t.pc.set_background_color(0);
  t.pc.set_text_position(20, 60);
  t.station.text_screen()[0] = 'Z';

  EXPECT_EQ(vfs::shut_down(t.station, shell), 0);
  // Shutdown reapplies the pltm.ini colour over the diagram palette, restores the recorded colours
  // and position, shows the cursor and clears the screen.
  EXPECT_EQ(t.pc.palette()[1], pc::rgb6(63, 0, 0));
  EXPECT_EQ(t.pc.get_text_color(), 14);
  EXPECT_EQ(t.pc.get_background_color(), 1);
  int16_t row = 0, column = 0;
  t.pc.get_text_position(row, column);
  EXPECT_EQ(std::make_pair(row, column), std::make_pair(int16_t{5}, int16_t{7}));
  EXPECT_TRUE(t.pc.cursor_visible());
  EXPECT_EQ(t.char_at(0, 0), ' ');
}

}  // namespace
