// The one-line editor: overwrite only, the cursor keys, Backspace and Del shifting the
// rest of the field, and nothing outside the field's characters ever changes.
#include "records/edit_field.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "support/test_station.h"

namespace {

using testing_support::TempDir;
using testing_support::TestStation;

constexpr uint8_t BS = 8, TAB = 9, ENTER = 13, ESC = 27;
constexpr uint8_t HOME = 71, LEFT = 75, RIGHT = 77, END = 79, INS = 82, DEL = 83;

struct Key {
  uint8_t code;
  bool extended;
};
Key ext(uint8_t scan) { return {scan, true}; }

struct EditCase {
  const char* name;
  std::string before;  // padded with zeros to the field length
  int length;
  int position;
  std::vector<Key> keys;
  std::string after;
  int16_t result;
  int cursor;  // field index of the cursor at the last key read
};

std::vector<Key> typed(const std::string& text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back({static_cast<uint8_t>(c), false});
  return keys;
}

std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Runs one case on a fresh screen and checks the field, the cursor and that nothing
// else on the screen changed.
void check_case(const EditCase& c, vfs::FieldEditing editing) {
  SCOPED_TRACE(c.name);
  TempDir dir;
  TestStation t(dir.path());
  auto screen = t.station.text_screen();
  for (std::size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint8_t>(i % 2 == 0 ? '.' : 0x5A);
  std::array<char, 16> buffer{};
  buffer.fill('#');
  std::fill(buffer.begin(), buffer.begin() + c.length, '\0');
  std::copy(c.before.begin(), c.before.end(), buffer.begin());
  // The field shows its text, as the catalog's fields do.
  for (int i = 0; i < c.length; ++i)
    screen[static_cast<std::size_t>((4 * 80 + 10 + i) * 2)] = static_cast<uint8_t>(buffer[static_cast<std::size_t>(i)]);
  for (const Key& k : c.keys) k.extended ? t.frontend.press_extended(k.code) : t.frontend.press(k.code);

  // The field: one-based row 5, column 11, that is cells of row 4 from column 10.
  int16_t result = vfs::edit_field(t.station, 11, 5, static_cast<int16_t>(c.length), static_cast<int16_t>(c.position),
                                   std::span<char>(buffer), false, editing);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(std::string(buffer.data(), static_cast<std::size_t>(c.length)), c.after);
  for (std::size_t i = static_cast<std::size_t>(c.length); i < buffer.size(); ++i) EXPECT_EQ(buffer[i], '#');
  EXPECT_EQ(t.frontend.last_screen.cursor_row, 5);
  EXPECT_EQ(t.frontend.last_screen.cursor_col, 11 + c.cursor);
  // The screen shows the edited text in the field and nothing else changed.
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 80; ++col) {
      const bool in_field = row == 4 && col >= 10 && col < 10 + c.length;
      const uint8_t want = in_field ? static_cast<uint8_t>(c.after[static_cast<std::size_t>(col - 10)]) : '.';
      ASSERT_EQ(t.char_at(row, col), want) << "row " << row << " col " << col;
      ASSERT_EQ(t.attr_at(row, col), 0x5A) << "row " << row << " col " << col;
    }
}

TEST(EditField, KeysEditTheFieldInPlace) {
  const std::string z(1, '\0');
  const EditCase cases[] = {
      {"Overwrites", "abcdef", 8, 0, typed("XY") + typed("\r"), "XYcdef" + z + z, 0, 2},
      {"StopsAtTheEnd", "", 5, 0, typed("abcdefg\t"), "abcde", 1, 5},
      {"BackspaceAtZeroDoesNothing", "abc", 5, 0, {{BS, false}, {ESC, false}}, "abc" + z + z, -1, 0},
      {"BackspaceShiftsTheRest", "abcde", 6, 2, {{BS, false}, {ENTER, false}}, "acde" + z + z, 0, 1},
      {"DelShiftsTheRest", "abcde", 5, 1, {ext(DEL), {ENTER, false}}, "acde" + z, 0, 1},
      {"DelAtTheLastPlace", "abcde", 5, 4, {ext(DEL), {ENTER, false}}, "abcd" + z, 0, 4},
      {"EndGoesBehindTheLastCharacter", "ab  c  ", 7, 0, std::vector<Key>{ext(END)} + typed("X\r"), "ab  cX ", 0, 6},
      {"EndOfAnEmptyField", "   ", 3, 2, std::vector<Key>{ext(END)} + typed("Q\r"), "Q  ", 0, 1},
      {"HomeLeftRight",
       "abcd",
       4,
       3,
       {ext(HOME), ext(LEFT), ext(RIGHT), ext(RIGHT), {'Z', false}, ext(RIGHT), ext(RIGHT), ext(RIGHT), {ENTER, false}},
       "abZd",
       0,
       4},
      {"InsAndOtherExtendedKeysDoNothing", "ab", 3, 1, {ext(INS), ext(59), ext(72), {ENTER, false}}, "ab" + z, 0, 1},
      // The scan codes act only behind the 0 of an extended key: plain G, K, M, O, S type.
      {"ScanCodeLettersType", "", 5, 0, typed("GKMOS\r"), "GKMOS", 0, 5},
  };
  for (const EditCase& c : cases) check_case(c, vfs::FieldEditing::overwrite);
}

TEST(EditField, UnderReplaceTheFirstCharacterTypedReplacesTheText) {
  const std::string z(1, '\0');
  const std::string proposed = "12130001.OP4";
  const std::string six = z + z + z + z + z + z;
  struct Mode {
    vfs::FieldEditing editing;
    EditCase c;
  };
  const Mode cases[] = {
      {vfs::FieldEditing::replace,
       {"AShorterNameLeavesNothing", proposed, 12, 0, typed("JD.OP4\r"), "JD.OP4" + six, 0, 6}},
      {vfs::FieldEditing::overwrite,
       {"TheCatalogKeepsTheRest", proposed, 12, 0, typed("JD.OP4\r"), "JD.OP401.OP4", 0, 6}},
      {vfs::FieldEditing::replace, {"EnterFirstKeepsTheText", proposed, 12, 0, typed("\r"), proposed, 0, 0}},
      {vfs::FieldEditing::replace,
       {"AnArrowFirstKeepsTheTextForEditing", proposed, 12, 0, std::vector<Key>{ext(RIGHT)} + typed("X\r"),
        "1X130001.OP4", 0, 2}},
      {vfs::FieldEditing::replace,
       {"OnlyTheFirstKeyReplaces", "abc", 5, 0, typed("XY") + std::vector<Key>{ext(HOME)} + typed("Z\r"),
        "ZY" + z + z + z, 0, 1}},
  };
  for (const Mode& m : cases) check_case(m.c, m.editing);
}

// A form's field starts with the cursor behind its text and leaves on Up, Shift+Tab and
// Down, which the catalog's fields ignore.
TEST(EditField, AFormsFieldLeavesOnTheVerticalKeys) {
  constexpr uint8_t UP = 72, DOWN = 80, SHIFT_TAB = 15;
  struct Case {
    uint8_t scan;
    int16_t form_result;
  };
  for (const Case& c : {Case{UP, vfs::kFieldUp}, Case{SHIFT_TAB, vfs::kFieldUp}, Case{DOWN, vfs::kFieldDown}}) {
    TestStation t;
    std::array<char, 6> buffer{'a', 'b', 0, 0, 0, 0};
    t.frontend.press('c');
    t.frontend.press_extended(c.scan);
    EXPECT_EQ(vfs::edit_form_field(t.station, 11, 5, 6, std::span<char>(buffer), vfs::FieldEditing::overwrite),
              c.form_result);
    EXPECT_EQ(std::string(buffer.data(), 3), "abc");

    t.frontend.press_extended(c.scan);
    t.frontend.press(ENTER);
    EXPECT_EQ(vfs::edit_field(t.station, 11, 5, 6, 0, std::span<char>(buffer)), 0) << "the catalog's field";
  }
}

}  // namespace
