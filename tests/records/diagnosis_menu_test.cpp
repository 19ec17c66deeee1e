// The diagnosis menu: the list's rows and highlight, Latin and Cyrillic letter keys,
// what a choice loads, and the failure cases (missing files, letters without entries).
#include "records/diagnosis_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/diagnosis_keys.h"
#include "records/diagnosis_lines.h"
#include "records/diagnosis_texts.h"
#include "support/record_builder.h"
#include "support/test_station.h"

namespace {

using testing_support::TempDir;
using testing_support::TestStation;

// The test code differs per folder (-6 for CATAR, -1 for GLAUC, -2 for the root), so the test_code
// the spy sees shows which record file was actually read.
std::string record_bytes(float test_code) {
  // One entry, not stamped.
  return testing_support::RecordBuilder{.test_code = test_code,
                                        .interval_code = -2.0f,
                                        .entries = {{0.25f, 1}},
                                        .first_time_s = 0.0f,
                                        .time_step_s = 0.0f}
      .file_bytes();
}

// What the results display saw when the menu opened it.
struct ResultsCall {
  int16_t marked_count;
  std::string record_file_name;
  float test_code;
};
// Global because spy_show_results is installed as a free function. MenuStation clears it for each
// station.
std::vector<ResultsCall> results_calls;

// Installed in the show_results slot. It notes marked_count, the file name and the loaded record's
// test code at the moment of the call, and returns 0.
int16_t spy_show_results(vfs::Station& s) {
  results_calls.push_back(
      {s.results.marked_count, std::string(s.records.record_file_name.view()), s.records.current_record().test_code()});
  return 0;
}

// A station in a folder with the menu file and the CATAR group.
struct MenuStation {
  // dir is declared before t, so it is built first and prepare can write the files before
  // TestStation opens the folder. It is also destroyed after t.
  TempDir dir;
  TestStation t;

  explicit MenuStation(const std::string& menu) : t(prepare(dir, menu)) {
    // Every record the menu shows goes through the spy instead of the results view.
    t.station.config.action_table[vfs::action_index(vfs::ActionSlot::show_results)] = spy_show_results;
    // When the queued keys run out, the frontend throws pc::StopRequest; run_until_keys_end
    // catches it so the menu can be inspected while still on screen.
    t.frontend.stop_at_end_of_script = true;
    results_calls.clear();
  }
  // Static because it runs in t's initializer, before t exists. An empty menu writes no
  // dia_menu.ini, which covers the case without a menu file.
  static const std::filesystem::path& prepare(const TempDir& dir, const std::string& menu) {
    if (!menu.empty()) dir.write("dia_menu.ini", menu);
    // CATAR lists two descriptions but only the first has a record file. GLAUC and the root folder
    // list one each.
    dir.write("CATAR/diagnost.ini", "CT1D0109.OP4 Cataract one\r\nCT2D0109.OP4 Cataract two\r\n");
    dir.write("CATAR/CT1D0109.OP4", record_bytes(-6.0f));
    dir.write("GLAUC/diagnost.ini", "GL1D0109.OP4 Glaucoma one\r\n");
    dir.write("GLAUC/GL1D0109.OP4", record_bytes(-1.0f));
    dir.write("diagnost.ini", "EL1D0209.OP4 Root sample\r\n");
    dir.write("EL1D0209.OP4", record_bytes(-2.0f));
    return dir.path();
  }

  // Runs the menu until the script ends inside it; false if the menu returned instead.
  bool run_until_keys_end() {
    try {
      vfs::diagnosis_menu(t.station);
    } catch (const pc::StopRequest&) {
      // The menu was still waiting for a key when the script ended.
      return true;
    }
    return false;
  }
  std::string row(int r, int from, int n) {
    return t.row_text(r).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(n));
  }
  std::string line(int n) {
    const auto& b = t.station.records.diagnosis_texts().bytes;
    return std::string(reinterpret_cast<const char*>(b.data()) + n * 56);  // up to its terminator
  }
};

// Entry A is Glaucoma in GLAUC and entry B is Cataract in CATAR, in file order.
const std::string kTwoGroups = "Glaucoma(GLAUC)\r\nCataract(CATAR)\r\n";

void expect_row_attrs(TestStation& t, int row, uint8_t attr) {
  // Columns 32 to 79 are the title area, right of the letter, dot and space that begin at column
  // 29.
  for (int col = 32; col < 80; ++col) ASSERT_EQ(t.attr_at(row, col), attr) << "row " << row << " col " << col;
}

TEST(DiagnosisMenu, TwoGroupsAreListedCentredWithTheFirstHighlighted) {
  MenuStation m(kTwoGroups);
  m.t.frontend.press_extended(72);  // Up: from the first entry to the last
  m.t.frontend.press('5');          // not a letter: the bell
  m.t.frontend.press_extended(71);  // other extended keys: nothing
  ASSERT_TRUE(m.run_until_keys_end());
  // Each entry shows its letter, a dot and its title from column 29.
  EXPECT_EQ(m.row(10, 29, 11), "A. Glaucoma");
  EXPECT_EQ(m.row(11, 29, 11), "B. Cataract");
  EXPECT_EQ(m.t.attr_at(10, 29), 11);
  EXPECT_EQ(m.t.attr_at(11, 29), 11);  // the letters are always bright
  // After Up the highlight is on B: row 11 carries 11 across the title area, and row 10 has 1.
  expect_row_attrs(m.t, 10, 1);
  expect_row_attrs(m.t, 11, 11);
  // Only the digit rang; Up and Home were silent.
  EXPECT_EQ(m.t.frontend.bells, 1);

  // Before any move only the titles' own cells carry their colours.
  MenuStation first(kTwoGroups);
  ASSERT_TRUE(first.run_until_keys_end());
  // "Glaucoma" and "Cataract" fill columns 32..39. Column 40 still has attribute 7 because nothing
  // has been drawn there yet.
  for (int col = 32; col < 40; ++col) {
    EXPECT_EQ(first.t.attr_at(10, col), 11);
    EXPECT_EQ(first.t.attr_at(11, col), 1);
  }
  EXPECT_EQ(first.t.attr_at(10, 40), 7);
}

// Down moves the highlight to the next entry and from the last entry to the first.
TEST(DiagnosisMenu, DownWrapsFromTheLastEntryToTheFirst) {
  // One Down moves from A to B; a second wraps from B back to A.
  for (int downs : {1, 2}) {
    MenuStation m(kTwoGroups);
    for (int i = 0; i < downs; ++i) m.t.frontend.press_extended(80);
    ASSERT_TRUE(m.run_until_keys_end());
    const bool on_b = downs == 1;
    expect_row_attrs(m.t, 10, on_b ? 1 : 11);
    expect_row_attrs(m.t, 11, on_b ? 11 : 1);
  }
}

struct ListCase {
  const char* name;
  int groups;
  int first_row;  // zero-based row of entry A
  // The number of entries on screen, at most the 25 rows.
  int shown;
};
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class DiagnosisMenuList : public ::testing::TestWithParam<ListCase> {};

TEST_P(DiagnosisMenuList, StaysOnTheScreen) {
  const ListCase& c = GetParam();
  std::string menu;
  // Each menu line is "Group i(Di)", giving the title "Group i" and the folder Di.
  for (int i = 1; i <= c.groups; ++i) menu += "Group " + std::to_string(i) + "(D" + std::to_string(i) + ")\r\n";
  MenuStation m(menu);
  m.t.frontend.press_extended(72);  // Up: the highlight goes to the last entry shown
  ASSERT_TRUE(m.run_until_keys_end());
  for (int i = 0; i < c.shown; ++i) {
    const std::string label = std::string(1, static_cast<char>('A' + i)) + ". Group " + std::to_string(i + 1);
    EXPECT_EQ(m.row(c.first_row + i, 29, static_cast<int>(label.size())), label);
  }
  // Where they exist on the 25-row screen, the rows just above and just below the list must be
  // blank.
  if (c.first_row > 0) {
    EXPECT_EQ(m.row(c.first_row - 1, 0, 80), std::string(80, ' '));
  }
  if (c.first_row + c.shown < 25) {
    EXPECT_EQ(m.row(c.first_row + c.shown, 0, 80), std::string(80, ' '));
  }
  // Up from A wraps to the last entry shown. With 30 groups that is the 25th entry in row 24, not
  // the 30th group.
  expect_row_attrs(m.t, c.first_row + c.shown - 1, 11);
  expect_row_attrs(m.t, c.first_row, 1);
}

// Three groups start at row 10 and four at row 9. From 23 groups on, the list starts at row 0, and
// 30 groups still show only 25.
INSTANTIATE_TEST_SUITE_P(Cases, DiagnosisMenuList,
                         ::testing::Values(ListCase{"Three", 3, 10, 3}, ListCase{"Four", 4, 9, 4},
                                           ListCase{"TwentyThree", 23, 0, 23}, ListCase{"TwentyFive", 25, 0, 25},
                                           ListCase{"Thirty", 30, 0, 25}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(DiagnosisMenu, LongTitleEndsAtTheScreenEdge) {
  // There are no line breaks between entries, yet the menu still splits into "Short" and a title
  // of 70 'T's.
  MenuStation m("Short(A)" + std::string(70, 'T') + "(B)");
  ASSERT_TRUE(m.run_until_keys_end());
  // From column 29, "B. " takes three columns, so only 48 'T's fit before column 80.
  EXPECT_EQ(m.row(11, 29, 51), "B. " + std::string(48, 'T'));
  // Row 12 stays blank because the two entries sit in rows 10 and 11.
  EXPECT_EQ(m.row(12, 0, 80), std::string(80, ' '));
}

struct ChoiceCase {
  const char* name;
  std::vector<std::pair<uint8_t, bool>> keys;  // code, extended
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class DiagnosisMenuChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DiagnosisMenuChoice, LoadsTheGroupAndShowsItsFirstRecord) {
  MenuStation m(kTwoGroups);
  // Every case ends on Cataract: its Latin letter in either case, two Cyrillic codes the key table
  // maps to B, Down then Enter, or Up wrapping from A to B then Enter.
  for (auto [code, extended] : GetParam().keys) extended ? m.t.frontend.press_extended(code) : m.t.frontend.press(code);
  m.t.frontend.skip_wait();  // the closing wait
  EXPECT_EQ(vfs::diagnosis_menu(m.t.station), 0);
  const auto& rec = m.t.station.records;
  // The group's folder becomes the mask, with a trailing backslash and no file pattern.
  EXPECT_EQ(rec.file_picture.view(), "CATAR\\");
  // The group's descriptions replace the lines, each ending in "\n" where the file had "\r\n".
  EXPECT_EQ(m.line(0), "CT1D0109.OP4 Cataract one\n");
  EXPECT_EQ(m.line(1), "CT2D0109.OP4 Cataract two\n");
  // The record loaded is the first description's file, joined to the folder.
  EXPECT_EQ(rec.record_path.view(), "CATAR\\CT1D0109.OP4");
  ASSERT_EQ(results_calls.size(), 1u);
  // While it runs, the view sees two marked lines, and the menu resets the count to 0 afterwards.
  // The test code -6 proves CATAR's record was read.
  EXPECT_EQ(results_calls[0].marked_count, 2);
  EXPECT_EQ(results_calls[0].record_file_name, "CT1D0109.OP4");
  EXPECT_EQ(results_calls[0].test_code, -6.0f);
  EXPECT_EQ(m.t.station.results.marked_count, 0);
  // After the view returns, the menu waits 3000 before closing.
  EXPECT_EQ(m.t.frontend.wait_timeouts.back(), 3000);
  EXPECT_EQ(m.t.frontend.bells, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DiagnosisMenuChoice,
                         ::testing::Values(ChoiceCase{"CapitalB", {{'B', false}}}, ChoiceCase{"SmallB", {{'b', false}}},
                                           ChoiceCase{"CyrillicCapital", {{136, false}}},
                                           ChoiceCase{"CyrillicSmall", {{168, false}}},
                                           ChoiceCase{"DownAndEnter", {{80, true}, {13, false}}},
                                           ChoiceCase{"UpAndEnter", {{72, true}, {13, false}}}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(DiagnosisMenu, EscAtTheClosingWaitReturnsMinusOne) {
  MenuStation m(kTwoGroups);
  m.t.frontend.press(13);  // Enter: Glaucoma
  m.t.frontend.press(27);
  // Esc during the closing wait after a shown record gives -1 instead of 0.
  EXPECT_EQ(vfs::diagnosis_menu(m.t.station), -1);
  ASSERT_EQ(results_calls.size(), 1u);
  EXPECT_EQ(results_calls[0].record_file_name, "GL1D0109.OP4");
}

TEST(DiagnosisMenu, EscInTheMenuLeavesAtOnce) {
  MenuStation m(kTwoGroups);
  m.t.frontend.press(27);
  EXPECT_EQ(vfs::diagnosis_menu(m.t.station), -1);
  EXPECT_TRUE(results_calls.empty());
  // A single wait of 6000, the list's own, answered by Esc.
  EXPECT_EQ(m.t.frontend.wait_timeouts, std::vector<int32_t>{6000});
}

// Esc or the time-out in the list: the mask and the description lines in force before
// the menu are in force again (the menu file was read into the lines meanwhile).
TEST(DiagnosisMenu, LeavingWithoutAChoiceKeepsTheMaskAndTheDescriptions) {
  for (const bool esc : {true, false}) {
    SCOPED_TRACE(esc ? "Esc" : "time-out");
    MenuStation m(kTwoGroups);
    auto& rec = m.t.station.records;
    rec.file_picture.assign("SAMPLES\\*.OP4");
    // 0x5A in every byte marks the lines in force before the menu; they are copied so they can be
    // compared afterwards.
    auto& texts = rec.diagnosis_texts().bytes;
    texts.fill(0x5A);
    const vfs::RecordSlot texts_before = rec.diagnosis_texts();
    if (esc)
      m.t.frontend.press(27);
    else
      m.t.frontend.skip_wait();
    EXPECT_EQ(vfs::diagnosis_menu(m.t.station), -1);
    EXPECT_EQ(rec.file_picture.view(), "SAMPLES\\*.OP4");
    EXPECT_EQ(rec.diagnosis_texts().bytes, texts_before.bytes);
  }
}

TEST(DiagnosisMenu, WithoutAKeyForAboutThirtySecondsItClosesAsWithEsc) {
  MenuStation m(kTwoGroups);
  m.t.frontend.skip_wait();
  EXPECT_EQ(vfs::diagnosis_menu(m.t.station), -1);
  EXPECT_TRUE(results_calls.empty());
  // The clock stands at tick 545 when the list gives up, as it does in the catalog's mask field.
  EXPECT_EQ(m.t.frontend.clock_.now(), pc::Clock::time_of_tick(545));
}

TEST(DiagnosisMenu, AnOperatorIsNeverHurried) {
  MenuStation m(kTwoGroups);
  m.t.station.attendance.operator_present = true;
  m.t.frontend.press(27);
  EXPECT_EQ(vfs::diagnosis_menu(m.t.station), -1);
  // -1 is the wait without a time-out.
  EXPECT_EQ(m.t.frontend.wait_timeouts, std::vector<int32_t>{-1});
}

TEST(DiagnosisMenu, LetterWithoutAnEntryChoosesTheRootDirectory) {
  MenuStation m(kTwoGroups);
  // 'F' is the sixth letter, but only A and B exist.
  m.t.frontend.press('F');
  m.t.frontend.skip_wait();
  EXPECT_EQ(vfs::diagnosis_menu(m.t.station), 0);
  // The mask becomes a bare backslash.
  EXPECT_EQ(m.t.station.records.file_picture.view(), "\\");
  EXPECT_TRUE(results_calls.empty());
  EXPECT_EQ(m.t.frontend.bells, 1);  // the record path is the folder itself
}

TEST(DiagnosisMenu, CyrillicLettersOfNAndY) {
  // This builds 25 entries, "G0(DA)" to "G24(DY)", without line breaks, so entry i lives in folder
  // "D" followed by letter i.
  std::string menu;
  for (int i = 0; i < 25; ++i)
    menu.append("G").append(std::to_string(i)).append("(D").append(1, static_cast<char>('A' + i)).append(")");
  // Codes 226 and 146 must choose entry N, and 173 and 141 entry Y; each case is checked by the
  // folder it puts into the mask.
  for (auto [key, picture] :
       {std::pair<uint8_t, const char*>{226, "DN\\"}, {173, "DY\\"}, {146, "DN\\"}, {141, "DY\\"}}) {
    MenuStation m(menu);
    m.t.frontend.press(key);
    m.t.frontend.skip_wait();
    // The result is not checked here; only the mask is.
    vfs::diagnosis_menu(m.t.station);
    EXPECT_EQ(m.t.station.records.file_picture.view(), picture) << int(key);
  }
}

TEST(DiagnosisMenu, KeyTableHasEveryLetterFourTimes) {
  // Counting over all 256 codes, each of the 26 letters must be reached by exactly four, as B is
  // by 'B', 'b', 136 and 168 in the choice cases.
  std::vector<int> per_letter(26, 0);
  for (int code = 0; code < 256; ++code)
    if (auto letter = vfs::diagnosis_letter_of(static_cast<uint8_t>(code)))
      ++per_letter[static_cast<std::size_t>(*letter)];
  EXPECT_EQ(per_letter, std::vector<int>(26, 4));
  // Letters count from 0 for A, so 'q' gives 16.
  EXPECT_EQ(vfs::diagnosis_letter_of('q'), 16);
  EXPECT_EQ(vfs::diagnosis_letter_of(159), 25);  // Я on the Z key
  EXPECT_EQ(vfs::diagnosis_letter_of(239), 25);  // я
  EXPECT_FALSE(vfs::diagnosis_letter_of('['));
}

TEST(DiagnosisMenu, WithoutAMenuFileTheStationDirectoryGroupIsShown) {
  // An empty text writes no dia_menu.ini.
  MenuStation m("");
  m.t.frontend.skip_wait();
  EXPECT_EQ(vfs::diagnosis_menu(m.t.station), 0);
  // The mask stays empty, so the station folder's own diagnost.ini and EL1D0209.OP4 are read.
  EXPECT_EQ(m.t.station.records.file_picture.view(), "");
  ASSERT_EQ(results_calls.size(), 1u);
  EXPECT_EQ(results_calls[0].record_file_name, "EL1D0209.OP4");
  // No list is shown: the only wait is the 3000 closing one.
  EXPECT_EQ(m.t.frontend.wait_timeouts, std::vector<int32_t>{3000});
}

TEST(DiagnosisMenu, GroupWithoutDescriptionsRingsAndShowsNothing) {
  // NOSUCH has no folder and so no diagnost.ini.
  MenuStation m("Empty(NOSUCH)");
  m.t.frontend.press('a');
  m.t.frontend.skip_wait();
  EXPECT_EQ(vfs::diagnosis_menu(m.t.station), 0);
  EXPECT_EQ(m.line(0), "");
  EXPECT_EQ(m.t.station.records.record_file_name.view(), "");
  // The record path ends at the folder with no file name, and the menu rings instead of showing a
  // record.
  EXPECT_EQ(m.t.station.records.record_path.view(), "NOSUCH\\");
  EXPECT_TRUE(results_calls.empty());
  EXPECT_EQ(m.t.frontend.bells, 1);
}

TEST(DiagnosisMenu, PathsFromTheFileStayInTheirBuffers) {
  // The folder name is 150 characters long.
  MenuStation m("Long(" + std::string(150, 'D') + ")");
  m.t.frontend.press('A');
  m.t.frontend.skip_wait();
  vfs::diagnosis_menu(m.t.station);
  // Both the mask and the record path keep only the first 79 characters.
  EXPECT_EQ(m.t.station.records.file_picture.view(), std::string(79, 'D'));
  EXPECT_EQ(m.t.station.records.record_path.view(), std::string(79, 'D'));
}

TEST(DiagnosisLines, EmptyLinesBetweenLinesAreConsumed) {
  TempDir dir;
  // The two files differ only by an empty "\r\n" line between the entries.
  dir.write("plain.ini", "AAA.OP4      one\r\nBBB.OP4      two\r\n");
  dir.write("spaced.ini", "AAA.OP4      one\r\n\r\nBBB.OP4      two\r\n");
  TestStation t(dir.path());
  auto load = [&](const char* name) {
    t.station.records.record_path.assign(name);
    vfs::load_diagnosis_lines(t.station);
    return t.station.records.diagnosis_texts().bytes;
  };
  const auto plain = load("plain.ini");
  // The empty line takes no slot, so both files give the same bytes.
  EXPECT_EQ(load("spaced.ini"), plain);
  // Each line loses its "\r" but keeps its "\n", and the second line starts in the next 56-byte
  // slot.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(plain.data())), "AAA.OP4      one\n");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(plain.data()) + 56), "BBB.OP4      two\n");
  // Byte 112 opens the third slot, and its zero ends the table.
  EXPECT_EQ(plain[112], 0);
}

// The entries of a description table up to its first empty one, each up to its zero.
std::vector<std::string> table_lines(const vfs::RecordSlot& slot) {
  std::vector<std::string> lines;
  // Walks the 56-byte slots from byte 0 and stops at the first slot whose first byte is zero, or
  // at the end of the buffer.
  for (std::size_t at = 0; at < slot.bytes.size() && slot.bytes[at] != 0; at += 56) {
    // Each line runs from its slot's start to the first zero after it.
    std::size_t end = at;
    while (end < slot.bytes.size() && slot.bytes[end] != 0) ++end;
    lines.emplace_back(reinterpret_cast<const char*>(slot.bytes.data()) + at, end - at);
  }
  return lines;
}

// Start-up's loader and the group reload on the same bytes: the same lines, the group's
// each ending with the line end that closed it. Nothing outside the slot is written.
TEST(DiagnosisLines, StartUpAndGroupReloadSplitTheSameBytesAlike) {
  std::string forty;
  // Forty lines of at most four bytes each, more than the slots can hold.
  for (int i = 0; i < 40; ++i) forty += "L" + std::to_string(i) + "\n";  // the line guard stops these
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> lines;  // as start-up leaves them
  };
  std::vector<std::string> thirty_seven;
  // Start-up keeps only 37 of the forty lines, L0 to L36.
  for (int i = 0; i < 37; ++i) thirty_seven.push_back("L" + std::to_string(i));
  thirty_seven.back() += "\n";  // line 37 would start at 2072: the line end stays
  // The start-up lines for each case: one line end separates lines and the last line keeps its
  // own; "\r\n\r\n" counts as one separator; of three line feeds, two are consumed and one starts
  // the next line; three carriage returns behave the same way.
  const Case cases[] = {
      {"one_line_end", "aa\nbb\n", {"aa", "bb\n"}},
      {"an_empty_line_between", "aa\r\n\r\nbb", {"aa", "bb"}},
      {"three_leave_a_line_feed", "aa\n\n\nbb\n", {"aa", "\nbb\n"}},
      {"carriage_returns", "aa\r\r\rbb", {"aa", "\rbb"}},
      {"forty_short_lines", forty, thirty_seven},
  };
  // 79 'S's in file_picture show that neither loader writes into the mask.
  const std::string sentinel(79, 'S');
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("d.ini", c.file);
    TestStation t(dir.path());
    vfs::RecordsState& r = t.station.records;
    r.file_picture.assign(sentinel);

    // The start-up path reads the open text file straight into the slot.
    auto file = t.station.pc.dos().open_text("d.ini");
    ASSERT_TRUE(file);
    vfs::read_diagnosis_texts(*file, r.diagnosis_texts());
    const std::vector<std::string> at_start_up = table_lines(r.diagnosis_texts());
    EXPECT_EQ(at_start_up, c.lines) << c.name;

    // Filling with 0x55 wipes the start-up result, so the reload has to write every line itself.
    r.diagnosis_texts().bytes.fill(0x55);
    // The group reload reads the file named by record_path.
    r.record_path.assign("d.ini");
    vfs::load_diagnosis_lines(t.station);
    std::vector<std::string> reloaded = table_lines(r.diagnosis_texts());
    EXPECT_EQ(reloaded.size(), at_start_up.size()) << c.name;
    // The lines can be compared one by one only if both loaders found the same number.
    if (reloaded.size() != at_start_up.size()) continue;
    // Every reloaded line but the last keeps the line end that closed it. Dropping that one
    // character must give back the start-up line.
    for (std::size_t i = 0; i + 1 < reloaded.size(); ++i) {
      ASSERT_FALSE(reloaded[i].empty());
      EXPECT_TRUE(reloaded[i].back() == '\n' || reloaded[i].back() == '\r') << c.name << " line " << i;
      reloaded[i].pop_back();
    }
    EXPECT_EQ(reloaded, at_start_up) << c.name;
    EXPECT_EQ(r.file_picture.view(), sentinel) << c.name;
    // The reload does not switch the current record slot.
    EXPECT_EQ(r.current_slot, 0) << c.name;
  }
}

}  // namespace

// The shipped menu with the real results view: choosing a group reads its first record
// from the group's folder and Down, End and Home browse the group's own records, each
// drawn with its description.
TEST(DiagnosisMenu, BrowsesARealGroupThroughTheResultsView) {
  // VFS_STATION_DIR is the shipped station with its real menu, fonts and tables, and no spy
  // replaces the results view.
  TestStation t(VFS_STATION_DIR, {.fonts = true, .tables = true});
  std::vector<std::string> shown;
  // A key wait on a graphics screen happens inside the results view, so this notes which record
  // file is on show at each one.
  t.frontend.on_key_wait = [&](int32_t, const pc::ScreenView& screen) {
    if (screen.graphics) shown.emplace_back(t.station.records.record_file_name.view());
  };
  t.frontend.press('B');                      // Glaucoma
  t.frontend.press_extended(pc::scan::Down);  // the second record
  t.frontend.press_extended(pc::scan::End);   // the last
  t.frontend.press_extended(pc::scan::Home);  // the first again
  t.frontend.press(27);                       // leaves the results view
  t.frontend.skip_wait();                     // the closing wait
  EXPECT_EQ(vfs::diagnosis_menu(t.station), 0);
  EXPECT_EQ(t.station.records.file_picture.view(), "GLAUC\\");
  // Glaucoma's first record, Down to the second, End to the last and Home back to the first, all
  // read from the GLAUC folder.
  EXPECT_EQ(shown, (std::vector<std::string>{"GA1S0109.OP4", "GA1S0209.OP4", "GN1D0210.OP4", "GA1S0109.OP4"}));
  EXPECT_EQ(t.frontend.bells, 0);
}
