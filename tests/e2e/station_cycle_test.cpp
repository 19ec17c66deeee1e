// The shipped station, unattended, through the harness: one whole guided cycle with the
// time-outs of every step, each instruction page in its window, the diagnosis menu at
// the end closing by itself, and the flow starting again at the head wait; its tests,
// which nobody answered, leave nothing in RECORDS, and one that somebody answered is
// kept with its journal.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/files.h"
#include "support/run_station.h"
#include "support/test_station.h"

namespace {

using testing_support::copy_station_dir;
using testing_support::run_station;
using testing_support::TempDir;
namespace fs = std::filesystem;

// The waits of the flow itself: those in text mode. The graphics actions (the points
// display and the tests) wait inside their own graphics mode.
struct CycleRun {
  std::vector<testing_support::Json> flow_waits;
  std::vector<std::vector<testing_support::Json>> graphics_sessions;  // waits of each
};

CycleRun split_by_mode(const testing_support::StationRun& r) {
  CycleRun c;
  bool graphics = false;
  for (const auto& e : r.events) {
    const std::string& ev = e["ev"].str();
    if (ev == "mode") {
      bool now_graphics = e["mode"].number() != 3;
      if (now_graphics && !graphics) c.graphics_sessions.emplace_back();
      graphics = now_graphics;
    } else if (ev == "wait_key") {
      (graphics ? c.graphics_sessions.back() : c.flow_waits).push_back(e);
    }
  }
  return c;
}

TEST(StationCycle, UnattendedItWalksEveryStepAndStartsAgain) {
  TempDir dir;
  fs::path station = dir.path() / "st";
  copy_station_dir(station);
  // The cycle's waits in text mode: head wait, pages 1-4, the main-screen step, then
  // pages and screen steps, the diagnosis menu (which gives up after 30 s), and the
  // head wait again.
  const std::vector<int> cycle = {1000, 6000, 6000, 6000, 3000, 1000, 6000, 600,  6000, 600, 6000, 600, 6000, 600,
                                  600,  6000, 600,  600,  6000, 600,  600,  6000, 600,  600, 6000, 600, 6000, 6000};
  std::string script;
  for (int i = 0; i < 1200; ++i) script += "timeout\n";
  auto r = run_station(station, script);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  ASSERT_EQ(r.of("end").size(), 1u);
  EXPECT_EQ(r.of("end")[0]["why"].str(), "script");

  CycleRun c = split_by_mode(r);
  ASSERT_GE(c.flow_waits.size(), cycle.size() + 2);
  for (std::size_t i = 0; i < cycle.size(); ++i) {
    EXPECT_EQ(c.flow_waits[i]["timeout"].number(), cycle[i]) << "wait " << i;
    EXPECT_EQ(c.flow_waits[i]["key"].number(), 0) << "wait " << i;
  }
  // Again from the top: the head wait, then page 1.
  EXPECT_EQ(c.flow_waits[cycle.size()]["timeout"].number(), 1000);
  EXPECT_EQ(c.flow_waits[cycle.size() + 1]["timeout"].number(), 6000);

  // In graphics: the points display (one wait of 1000), then, step by step, the six
  // tests of the cycle (brightness ramps wait 40 units per step, reaction trials 7 times
  // 300) and after each of tests 2 to 6 and after page 8 a sample record's results
  // (one wait of 1400, the view closing by itself).
  const int session_timeout[] = {1000, 40, 1400, 300, 1400, 300, 1400, 40, 1400, 300, 1400, 40};
  ASSERT_GE(c.graphics_sessions.size(), std::size(session_timeout));
  for (std::size_t g = 0; g < std::size(session_timeout); ++g) {
    const auto& waits = c.graphics_sessions[g];
    ASSERT_FALSE(waits.empty()) << "session " << g;
    for (const auto& w : waits) EXPECT_EQ(w["timeout"].number(), session_timeout[g]) << "session " << g;
    std::size_t want = session_timeout[g] == 300 ? 7u : session_timeout[g] == 40 ? waits.size() : 1u;
    EXPECT_EQ(waits.size(), want) << "session " << g;
  }

  // Each page wait shows its page in the window of rows 7 to 21, columns 2 to 77, in
  // dark grey or black on light grey.
  int pages = 0;
  for (std::size_t i = 1; i + 1 < cycle.size(); ++i) {
    if (cycle[i] != 6000 && cycle[i] != 3000) continue;
    auto screen = r.text_snapshot(c.flow_waits[i]["snap"].str());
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

  // Nobody answered a test: none was kept.
  std::error_code ec;
  EXPECT_TRUE(!fs::exists(station / "RECORDS") || fs::is_empty(station / "RECORDS", ec));
}

// The tour's first test (a brightness ramp) answered at its first step: its record and
// its journal are kept, and the tests after it, unanswered, are not.
TEST(StationCycle, ATourTestSomebodyAnsweredIsKept) {
  TempDir dir;
  fs::path station = dir.path() / "st";
  copy_station_dir(station);
  // The waits up to the first test's first step, from an unattended run.
  std::string unattended;
  for (int i = 0; i < 300; ++i) unattended += "timeout\n";
  const auto first = run_station(station, unattended);
  ASSERT_EQ(first.status, 0) << first.stderr_text;
  const auto waits = first.of("wait_key");
  std::size_t ramp = 0;
  while (ramp < waits.size() && waits[ramp]["timeout"].number() != 40) ++ramp;
  ASSERT_LT(ramp, waits.size());

  std::string script;
  for (std::size_t i = 0; i < ramp; ++i) script += "timeout\n";
  script += "Space\n" + unattended;
  auto r = run_station(station, script);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(station / "RECORDS")) files.push_back(e.path().filename());
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].stem(), files[1].stem());
  EXPECT_EQ(files[0].extension(), ".OP4");
  EXPECT_EQ(files[1].extension(), ".jsonl");
  const auto journal = testing_support::read_lines(station / "RECORDS" / files[1]);
  ASSERT_GE(journal.size(), 3u);
  // The tour's test names nobody; its journal is its owner's only all the same.
  const auto head = testing_support::parse_json(journal[0]);
  ASSERT_TRUE(head);
  EXPECT_TRUE((*head)["eye"].is_null());
  EXPECT_FALSE(head->has("subject"));
  EXPECT_EQ(fs::status(station / "RECORDS" / files[1]).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  const auto answered = testing_support::parse_json(journal[1]);
  ASSERT_TRUE(answered);
  EXPECT_EQ((*answered)["ended"].str(), "key");
  const auto end = testing_support::parse_json(journal.back());
  ASSERT_TRUE(end);
  EXPECT_EQ((*end)["record"].str(), "RECORDS\\" + files[0].string());
}

}  // namespace
