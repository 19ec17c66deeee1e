// The shipped station, unattended, through the harness: one whole guided cycle with the
// time-outs of every step, each instruction page in its window, the diagnosis menu at
// the end closing by itself, and the flow starting again at the head wait.
#include <gtest/gtest.h>

#include "support/run_station.h"
#include "support/test_station.h"

namespace {

using testing_support::copy_station_dir;
using testing_support::run_station;
using testing_support::TempDir;
namespace fs = std::filesystem;

TEST(StationCycle, UnattendedItWalksEveryStepAndStartsAgain) {
  TempDir dir;
  fs::path station = dir.path() / "st";
  copy_station_dir(station);
  // The cycle's waits: head wait, pages 1-4, the main-screen step, then pages and screen
  // steps, the diagnosis menu (which gives up after 30 s), and the head wait again.
  const std::vector<int> cycle = {1000, 6000, 6000, 6000, 3000, 1000, 6000, 600, 6000, 600, 6000, 600, 6000, 600,
                                  600,  6000, 600,  600,  6000, 600,  600,  6000, 600, 600, 6000, 600, 6000, 6000};
  std::string script;
  for (std::size_t i = 0; i < cycle.size() + 2; ++i) script += "timeout\n";
  script += "F10\n";
  auto r = run_station(station, script);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  auto waits = r.of("wait_key");
  ASSERT_EQ(waits.size(), cycle.size() + 3);
  for (std::size_t i = 0; i < cycle.size(); ++i) {
    EXPECT_EQ(waits[i]["timeout"].number(), cycle[i]) << "wait " << i;
    EXPECT_EQ(waits[i]["key"].number(), 0) << "wait " << i;
  }
  // Again from the top: the head wait, then page 1, then F10 ends it.
  EXPECT_EQ(waits[cycle.size()]["timeout"].number(), 1000);
  EXPECT_EQ(waits[cycle.size() + 1]["timeout"].number(), 6000);
  EXPECT_EQ(waits.back()["key"].number(), 68);

  // Each page wait shows its page in the window of rows 7 to 21, columns 2 to 77, in
  // dark grey or black on light grey.
  int pages = 0;
  for (std::size_t i = 1; i + 1 < cycle.size(); ++i) {
    if (cycle[i] != 6000 && cycle[i] != 3000) continue;
    auto screen = r.text_snapshot(waits[i]["snap"].str());
    ASSERT_TRUE(screen) << "wait " << i;
    ++pages;
    for (int row = 7; row <= 21; ++row) {
      const std::string& attrs = (*screen)["attr"][static_cast<std::size_t>(row)].str();
      for (int col = 2; col <= 77; ++col) {
        std::string a = attrs.substr(static_cast<std::size_t>(col * 2), 2);
        ASSERT_TRUE(a == "78" || a == "70") << "wait " << i << " row " << row << " col " << col << ": " << a;
      }
    }
  }
  EXPECT_EQ(pages, 13);  // pages 1 to 6 and 8 to 14
}

}  // namespace
