// The diagnosis menu and the catalog as a person sees them, through the harness: whole
// screens of the running program.
#include <gtest/gtest.h>

#include <fstream>

#include "pc/cp866.h"
#include "support/run_station.h"
#include "support/test_station.h"

namespace {

using testing_support::copy_fonts;
using testing_support::copy_station_dir;
using testing_support::Json;
using testing_support::run_station;
using testing_support::TempDir;
namespace fs = std::filesystem;

std::string attrs(const Json& screen, int row, int from, int to) {
  return screen["attr"][static_cast<std::size_t>(row)].str().substr(static_cast<std::size_t>(from * 2),
                                                                    static_cast<std::size_t>((to - from + 1) * 2));
}
// Characters from..from+n-1 of a row: rows are UTF-8, a cell may take several bytes.
std::string cells(const Json& screen, int row, int from, int n) {
  const std::string& text = screen["text"][static_cast<std::size_t>(row)].str();
  std::size_t start = 0, at = 0;
  int cell = 0;
  while (at < text.size() && cell < from + n) {
    if (cell == from) start = at;
    std::size_t len = 0;
    pc::decode_utf8(std::string_view(text).substr(at), len);
    at += len ? len : 1;
    ++cell;
  }
  return text.substr(start, at - start);
}
std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(RecordsScreens, DiagnosisMenuListsTheGroupsAndMovesTheHighlight) {
  TempDir dir;
  fs::path station = dir.path() / "st";
  copy_station_dir(station);
  // End at the head wait opens the menu; Down moves the highlight; Esc leaves it.
  auto r = run_station(station, "End\nDown\nEsc\nF10\n");
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  // Four groups: the list starts at row (25 - 4) / 2 = 10 (row 9 from 0), column 30.
  auto menu = r.text_snapshot("0002");
  ASSERT_TRUE(menu);
  EXPECT_EQ(cells(*menu, 9, 29, 18), "A. Normal fields  ");
  EXPECT_EQ(cells(*menu, 10, 29, 11), "B. Glaucoma");
  EXPECT_EQ(cells(*menu, 12, 29, 13), "D. Hemianopia");
  EXPECT_EQ(attrs(*menu, 9, 32, 43), repeat("0B", 12));  // A's title highlighted
  EXPECT_EQ(attrs(*menu, 10, 32, 39), repeat("01", 8));  // the others in blue
  auto moved = r.text_snapshot("0003");
  ASSERT_TRUE(moved);
  EXPECT_EQ(attrs(*moved, 9, 32, 79), repeat("01", 48));
  EXPECT_EQ(attrs(*moved, 10, 32, 79), repeat("0B", 48));
  // Esc draws the main screen again and the flow waits at its head.
  auto waits = r.of("wait_key");
  ASSERT_EQ(waits.size(), 2u);
  EXPECT_EQ(waits[1]["key"].number(), 68);
  EXPECT_EQ(r.of("read_key").size(), 3u);  // Down (0, 80) and Esc; End went to the head wait
}

TEST(RecordsScreens, CatalogShowsTheMatchingFilesWithTheFirstHighlighted) {
  TempDir dir;
  fs::path station = dir.path() / "st";
  fs::create_directories(station);
  copy_fonts(station);
  // A main screen whose trailer opens the catalog (action 6) each time it is drawn.
  std::ofstream(station / "menu.ini") << "S 0 79 0 23 23 30 23 63 1 600\r\n.3 2 23 \"Records\"\r\n-\r\n";
  std::ofstream(station / "picture.ini") << "*.OP?\r\n";
  for (const char* name : {"d.op4", "B.OP1", "a.op4", "C.OP"}) std::ofstream(station / name) << "x";
  auto r = run_station(station, "Esc\nF10\n");
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  auto catalog = r.text_snapshot("0001");
  ASSERT_TRUE(catalog);
  const char* names[] = {"A.OP4       ", "B.OP1       ", "C.OP        ", "D.OP4       "};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(cells(*catalog, 11 + i, 34, 12), names[i]) << i;
  EXPECT_EQ(attrs(*catalog, 11, 34, 45), repeat("6F", 12));
  EXPECT_EQ(attrs(*catalog, 12, 34, 45), repeat("78", 12));
  EXPECT_EQ(cells(*catalog, 15, 34, 12), std::string(12, ' '));  // rows no file reaches
  EXPECT_EQ(cells(*catalog, 7, 34, 12), "A.OP4       ");         // the name field
  EXPECT_EQ(cells(*catalog, 3, 20, 5), "*.OP?");                 // the picture
  EXPECT_EQ((*catalog)["text"][0].str(), std::string(80, ' '));  // no title: catalog mode 0
  // Esc closes it; the main screen is back, and the flow's head wait ends with F10.
  auto waits = r.of("wait_key");
  ASSERT_EQ(waits.size(), 2u);
  EXPECT_EQ(waits[0]["timeout"].number(), 1000);
  EXPECT_EQ(waits[0]["key"].number(), 1);
  auto back = r.text_snapshot(waits[1]["snap"].str());
  ASSERT_TRUE(back);
  EXPECT_EQ(cells(*back, 2, 3, 7), "Records");
}

}  // namespace
