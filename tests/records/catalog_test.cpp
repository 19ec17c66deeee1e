// The catalog of record files: the first page, the mask editor when nothing matches,
// the browsing keys, the name and picture fields, and the screen coming back.
#include "records/catalog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/test_station.h"

namespace {

using testing_support::TempDir;
using testing_support::TestStation;

// Attribute bytes expected in the page column: kPage on ordinary name cells and on the mask field,
// kHighlight across all twelve cells of the highlighted file's row.
constexpr uint8_t kPage = 0x78, kHighlight = 0x6F;

// Writes a pattern over the whole text screen before the catalog opens: even bytes are characters
// ('x') and odd bytes are attributes (0x17), the layout that shown and shown_attr read.
// screen_is_pattern later proves the catalog put back exactly what lay under its windows.
void fill_pattern(vfs::Station& s) {
  auto screen = s.text_screen();
  for (std::size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint8_t>(i % 2 == 0 ? 'x' : 0x17);
}

// Compares every byte with fill_pattern's pattern and stops at the first difference, so a single
// cell left over from the catalog fails the check.
bool screen_is_pattern(vfs::Station& s) {
  auto screen = s.text_screen();
  for (std::size_t i = 0; i < screen.size(); ++i)
    if (screen[i] != (i % 2 == 0 ? 'x' : 0x17)) return false;
  return true;
}

// What the screen showed at the last key wait.
std::string shown(const TestStation& t, int row, int col, int n) {
  // A cell is two bytes and a row is 80 cells, so row 3, column 20 starts at byte (3*80+20)*2 =
  // 520. Only the character bytes are collected. last_text is the frontend's copy from the last
  // key wait, so it still holds the catalog after the live screen has been restored.
  std::string s;
  for (int i = 0; i < n; ++i)
    s.push_back(static_cast<char>(t.frontend.last_text[static_cast<std::size_t>((row * 80 + col + i) * 2)]));
  return s;
}
uint8_t shown_attr(const TestStation& t, int row, int col) {
  // The attribute follows its character, so row 3, column 20 reads byte 521.
  return t.frontend.last_text[static_cast<std::size_t>((row * 80 + col) * 2 + 1)];
}

void type(TestStation& t, const std::string& keys) {
  // Each character is queued as a plain key, so "\r" acts as Enter, "\b" as Backspace and "\x1b"
  // as Esc.
  for (char c : keys) t.frontend.press(static_cast<uint8_t>(c));
}

std::string padded(std::string name) {
  // Twelve columns is the width a name fills in the page and in the name field, so "A.OP4" gets
  // seven trailing spaces.
  name.resize(12, ' ');
  return name;
}

std::string numbered(int i) {
  char name[16];
  // Two digits give names such as "R07.OP4" for 7 and "R25.OP4" for 25.
  std::snprintf(name, sizeof name, "R%02d.OP4", i);
  return name;
}

void write_numbered(const TempDir& dir, int count) {
  // NOTE.TXT matches neither "*.op?" nor "*.OP4". It is written only so that it must be left off
  // the page, and the expected pages count only the numbered files.
  for (int i = 1; i <= count; ++i) dir.write(numbered(i), "x");
  dir.write("NOTE.TXT", "x");
}

// Page rows 11 to 20 show files first..first+9 (as far as they go); one is highlighted.
void expect_page(const TestStation& t, int first, int files, int highlighted) {
  for (int r = 0; r < 10; ++r) {
    // Row r shows file first+r, and rows past the last file must be blank. For example, with 25
    // files and a page starting at 16, rows 0..9 hold files 16..25.
    const int file = first + r;
    const std::string want = file <= files ? padded(numbered(file)) : std::string(12, ' ');
    EXPECT_EQ(shown(t, 11 + r, 34, 12), want) << "page row " << r;
    // Every cell of the name column must carry the highlight or the plain page attribute, not only
    // the first cell.
    for (int c = 34; c < 46; ++c)
      ASSERT_EQ(shown_attr(t, 11 + r, c), file == highlighted ? kHighlight : kPage) << "page row " << r << " col " << c;
  }
  // Row 7 from column 34 is the name field, and it follows the highlighted file.
  EXPECT_EQ(shown(t, 7, 34, 12), padded(numbered(highlighted)));
}

TEST(Catalog, FirstPageOfTwentyFiveFilesUntilTheTimeOut) {
  TempDir dir;
  write_numbered(dir, 25);
  TestStation t(dir.path());
  // Mode 6 draws the title line at row 0; the default mode leaves that row blank.
  t.station.records.file_picture.assign("*.op?");
  t.station.records.catalog_mode = 6;
  fill_pattern(t.station);
  // skip_wait lets the first key wait time out, and that time-out ends browsing with a result of
  // 0.
  t.frontend.skip_wait();

  EXPECT_EQ(vfs::open_catalog(t.station), 0);
  // A single wait of 1000 means the catalog never got a key and closed at its first time-out.
  EXPECT_EQ(t.frontend.wait_timeouts, std::vector<int32_t>{1000});
  EXPECT_EQ(shown(t, 0, 29, 23), "Read Data from the Disk");
  EXPECT_EQ(shown_attr(t, 0, 29), 0x0F);
  EXPECT_EQ(shown(t, 22, 8, 63), "<Arrows>,<Home>,<End>,<PgUp>,<PgDn>-looking over file's catalog");
  EXPECT_EQ(shown(t, 23, 17, 45), "F - file's name editing,  P - picture editing");
  EXPECT_EQ(shown(t, 24, 10, 59), "<Enter> - item's editing to complete,  <Esc> - exit to menu");
  EXPECT_EQ(shown_attr(t, 24, 10), 0x07);
  EXPECT_EQ(shown(t, 3, 20, 6), "*.op? ");
  EXPECT_EQ(shown_attr(t, 3, 20), kPage);
  EXPECT_EQ(shown(t, 10, 32, 1), "\xDA");  // the Catalog window's frame
  EXPECT_EQ(shown_attr(t, 10, 32), 0x1F);
  expect_page(t, 1, 25, 1);
  EXPECT_EQ(shown_attr(t, 7, 34), kPage);
  // The cursor is hidden but parked at one-based row 8, column 35, which is the first cell of the
  // name field at zero-based row 7, column 34.
  EXPECT_FALSE(t.frontend.last_screen.cursor_visible);
  EXPECT_EQ(t.frontend.last_screen.cursor_row, 8);
  EXPECT_EQ(t.frontend.last_screen.cursor_col, 35);
  // Closing put back every cell that fill_pattern wrote.
  EXPECT_TRUE(screen_is_pattern(t.station));
}

TEST(Catalog, FourFilesLeaveTheRestOfThePageAndAnyKeyCloses) {
  TempDir dir;
  write_numbered(dir, 4);
  TestStation t(dir.path());
  t.station.records.file_picture.assign("*.OP4");
  fill_pattern(t.station);
  // 'x' is neither F nor P, so it closes the catalog at once.
  t.frontend.press('x');

  EXPECT_EQ(vfs::open_catalog(t.station), 0);
  // The wait records the key it returned.
  EXPECT_EQ(t.frontend.wait_results, std::vector<int16_t>{'x'});
  EXPECT_EQ(shown(t, 0, 0, 80), std::string(80, ' '));  // catalog_mode 0: no title
  // Four files fill rows 11..14, and rows 15..20 stay blank.
  expect_page(t, 1, 4, 1);
  EXPECT_TRUE(screen_is_pattern(t.station));
}

TEST(Catalog, EscClosesAtOnce) {
  TempDir dir;
  write_numbered(dir, 3);
  TestStation t(dir.path());
  t.station.records.file_picture.assign("*.OP4");
  fill_pattern(t.station);
  t.frontend.press(27);
  EXPECT_EQ(vfs::open_catalog(t.station), 0);
  // Esc is queued as 27, but the wait records its result as 1.
  EXPECT_EQ(t.frontend.wait_results, std::vector<int16_t>{1});
  EXPECT_TRUE(screen_is_pattern(t.station));
}

TEST(Catalog, BrowsingKeysMoveTheHighlightAndRestartTheWait) {
  TempDir dir;
  write_numbered(dir, 25);
  TestStation t(dir.path());
  t.station.records.file_picture.assign("*.op?");
  fill_pattern(t.station);
  t.frontend.press_extended(79);  // End: file 25 in the last row of the last page
  t.frontend.press_extended(72);  // Up: file 24
  t.frontend.press_extended(73);  // PgUp: file 14, page from file 6
  t.frontend.skip_wait();

  EXPECT_EQ(vfs::open_catalog(t.station), 0);
  // Three keys and then a time-out: each key was answered within a wait of 1000, and the fourth
  // wait timed out.
  EXPECT_EQ(t.frontend.wait_timeouts, (std::vector<int32_t>{1000, 1000, 1000, 1000}));
  // End puts file 25 in the last row of the page starting at 16. Up keeps that page. PgUp moves
  // both the highlight and the page back by ten, 24 to 14 and 16 to 6, so file 14 sits in page row
  // 8.
  expect_page(t, 6, 25, 14);
  EXPECT_TRUE(screen_is_pattern(t.station));
}

TEST(Catalog, MaskThatMatchesNothingIsOfferedForEditing) {
  TempDir dir;
  dir.write("A.OP4", "x");
  dir.write("B.OP4", "x");
  TestStation t(dir.path());
  // The folder named in this mask does not exist in the temp directory, so the search finds
  // nothing and the mask field opens before any page.
  t.station.records.file_picture.assign("c:\\dv40\\tarn\\mirt_kso\\*.op?");
  fill_pattern(t.station);
  t.frontend.press_extended(79);  // End: behind the 27 characters
  // One Backspace for each of the 27 characters empties the field from its end.
  for (int i = 0; i < 27; ++i) t.frontend.press(8);
  type(t, "*.op4\r");
  t.frontend.skip_wait();

  EXPECT_EQ(vfs::open_catalog(t.station), 0);
  EXPECT_EQ(t.station.records.file_picture.view(), "*.op4");
  // 35 waits in all: 1 for End, 27 for the Backspaces and 6 for "*.op4" plus Enter, each with 6000
  // in the mask field; then one browsing wait of 1000 that times out.
  EXPECT_EQ(t.frontend.wait_timeouts.size(), 35u);
  EXPECT_EQ(t.frontend.wait_timeouts.front(), 6000);
  EXPECT_EQ(t.frontend.wait_timeouts.back(), 1000);
  // Backspace shifts zeros into the field, so zero bytes follow the new mask instead of the old
  // characters.
  EXPECT_EQ(shown(t, 3, 20, 7), std::string("*.op4\0\0", 7));
  // The new mask finds both files, with A.OP4 first and highlighted in the name field.
  EXPECT_EQ(shown(t, 11, 34, 12), padded("A.OP4"));
  EXPECT_EQ(shown(t, 12, 34, 12), padded("B.OP4"));
  EXPECT_EQ(shown(t, 7, 34, 12), padded("A.OP4"));
  EXPECT_TRUE(screen_is_pattern(t.station));
}

TEST(Catalog, MaskEditorIgnoresBackspaceAtZeroAndTypingPastFortyAndEscGivesUp) {
  {
    TempDir dir;
    TestStation t(dir.path());
    t.station.records.file_picture.assign("nodir\\*.op?");
    fill_pattern(t.station);
    // Backspace at position 0 does nothing, and Esc then leaves the field with the mask as it was.
    t.frontend.press(8);
    t.frontend.press(27);
    EXPECT_EQ(vfs::open_catalog(t.station), 0);
    EXPECT_EQ(t.station.records.file_picture.view(), "nodir\\*.op?");
    EXPECT_EQ(shown(t, 3, 20, 12), "nodir\\*.op? ");
    // The last wait happened in the mask field, so the cursor was still visible.
    EXPECT_TRUE(t.frontend.last_screen.cursor_visible);
    EXPECT_TRUE(screen_is_pattern(t.station));
  }
  {
    TempDir dir;
    TestStation t(dir.path());
    t.station.records.file_picture.assign("nodir\\*.op?");
    // The field is 40 columns wide, so the last five 'a's are dropped. Esc keeps what was typed.
    type(t, std::string(45, 'a') + "\x1b");
    EXPECT_EQ(vfs::open_catalog(t.station), 0);
    EXPECT_EQ(t.station.records.file_picture.view(), std::string(40, 'a'));
    EXPECT_EQ(shown(t, 3, 20, 41), std::string(40, 'a') + " ");
    EXPECT_EQ(shown(t, 3, 61, 1), "\xB3");  // the window's frame is untouched
    for (int c = 20; c < 60; ++c) EXPECT_EQ(shown_attr(t, 3, c), kPage);
    // One-based column 61 is zero-based column 60, right behind the 40th character.
    EXPECT_EQ(t.frontend.last_screen.cursor_col, 61);
  }
}

// A mask longer than the field: its first 40 characters are shown and edited, the
// frame stays, and the rest of the mask stays as it was.
TEST(Catalog, OnlyTheFirstFortyCharactersOfALongMaskAreShownAndEdited) {
  TempDir dir;
  TestStation t(dir.path());
  // The mask is 46 characters long: 40 fill the field from column 20 to 59, and "\\*.op?" lies
  // beyond it.
  const std::string mask = std::string(40, 'd') + "\\*.op?";
  t.station.records.file_picture.assign(mask);
  t.frontend.press_extended(79);  // End: behind the 40th character
  type(t, "x\x08y\x1b");          // typing there is ignored; Backspace takes the 40th
  EXPECT_EQ(vfs::open_catalog(t.station), 0);
  // With the cursor at the end of the field, 'x' has no cell to go to. Backspace removes the 40th
  // 'd', and 'y' takes its place.
  EXPECT_EQ(shown(t, 3, 20, 40), std::string(39, 'd') + "y");
  EXPECT_EQ(shown(t, 3, 60, 2), " \xB3");
  // Esc leaves the edit in place, and the six characters behind the field are untouched by the
  // Backspace shift.
  EXPECT_EQ(t.station.records.file_picture.view(), std::string(39, 'd') + "y\\*.op?");
}

// With nobody at the station the field of a mask that matches nothing gives up after
// about 30 s without a key, as Esc does, so the unattended tour goes on; while an
// operator is present it waits for a key.
TEST(Catalog, UnattendedMaskFieldGivesUpAsEsc) {
  TempDir dir;
  TestStation t(dir.path());
  t.station.records.file_picture.assign("nodir\\*.op?");
  fill_pattern(t.station);
  // 'm' overwrites the 'n' at position 0, and the next wait times out.
  t.frontend.press('m');
  t.frontend.skip_wait();
  EXPECT_EQ(vfs::open_catalog(t.station), 0);
  // One 6000 wait answered by 'm', then a second that timed out and acted as Esc, keeping the
  // edit.
  EXPECT_EQ(t.frontend.wait_timeouts, (std::vector<int32_t>{6000, 6000}));
  EXPECT_EQ(t.now(), pc::Clock::time_of_tick(545));  // counted from the last key
  EXPECT_EQ(t.station.records.file_picture.view(), "modir\\*.op?");
  EXPECT_TRUE(screen_is_pattern(t.station));

  TestStation u(dir.path());
  u.station.attendance.operator_present = true;
  u.station.records.file_picture.assign("nodir\\*.op?");
  u.frontend.press(27);
  EXPECT_EQ(vfs::open_catalog(u.station), 0);
  // With an operator present, the field waits with -1 instead of 6000.
  EXPECT_EQ(u.frontend.wait_timeouts, std::vector<int32_t>{-1});
}

TEST(Catalog, NameFieldEditingChoosesTheRecordFile) {
  TempDir dir;
  for (const char* name : {"RECS/A1.OP4", "RECS/A2.OP4"}) dir.write(name, "x");
  TestStation t(dir.path());
  t.station.records.file_picture.assign("recs\\*.op?");
  t.frontend.press('f');
  // Each Del at position 0 shifts the rest of the field left, so twelve of them clear the
  // twelve-character field.
  for (int i = 0; i < 12; ++i) t.frontend.press_extended(83);  // Del: empty the field
  type(t, "SAVE1.OP4\r");
  t.frontend.skip_wait();

  EXPECT_EQ(vfs::open_catalog(t.station), 0);
  // The chosen name goes into record_file_name, and record_path joins it to the mask's folder
  // "recs\\".
  EXPECT_EQ(t.station.records.record_file_name.view(), "SAVE1.OP4");
  EXPECT_EQ(t.station.records.record_path.view(), "recs\\SAVE1.OP4");
  // The nine-character name leaves three zero bytes in the field.
  EXPECT_EQ(shown(t, 7, 34, 12), std::string("SAVE1.OP4\0\0\0", 12));
  EXPECT_EQ(t.frontend.wait_timeouts.back(), 1000);  // browsing goes on

  // The Cyrillic letter on the same key edits too; Esc leaves without choosing.
  TestStation u(dir.path());
  u.station.records.file_picture.assign("recs\\*.op?");
  u.frontend.press(128);
  type(u, "Z\x1b");
  EXPECT_EQ(vfs::open_catalog(u.station), 0);
  // Esc in the name field sets no record path.
  EXPECT_EQ(u.station.records.record_path.view(), "");
  // One browsing wait of 1000 for the letter, then the name field waits for 'Z' and for Esc with
  // -1, without a time-out.
  EXPECT_EQ(u.frontend.wait_timeouts, (std::vector<int32_t>{1000, -1, -1}));
}

TEST(Catalog, PictureEditingSearchesAgain) {
  TempDir dir;
  for (const char* name : {"A1.OP4", "A2.OP4", "B1.DAT", "B2.DAT", "B3.DAT"}) dir.write(name, "x");
  TestStation t(dir.path());
  t.station.records.file_picture.assign("*.dat");
  // 'p' opens the mask field. End goes behind "*.dat", three Backspaces remove "dat", and "op4" is
  // typed in its place.
  t.frontend.press('p');
  t.frontend.press_extended(79);
  type(t, "\b\b\bop4\r");
  t.frontend.skip_wait();

  EXPECT_EQ(vfs::open_catalog(t.station), 0);
  // Enter searches again with the new mask: only A1.OP4 and A2.OP4 match, and A1.OP4 is
  // highlighted.
  EXPECT_EQ(t.station.records.file_picture.view(), "*.op4");
  EXPECT_EQ(shown(t, 11, 34, 12), padded("A1.OP4"));
  EXPECT_EQ(shown_attr(t, 11, 34), kHighlight);
  EXPECT_EQ(shown(t, 12, 34, 12), padded("A2.OP4"));
  EXPECT_EQ(shown_attr(t, 12, 34), kPage);
  EXPECT_EQ(shown(t, 13, 34, 12), std::string(12, ' '));  // B3.DAT no longer shown
  EXPECT_EQ(shown_attr(t, 13, 34), kPage);
  EXPECT_EQ(shown(t, 7, 34, 12), padded("A1.OP4"));
}

}  // namespace
