// The headless harness's contract: key delivery, time-outs, waits, the end of the
// script, the time limit, dumps and the event log. The station here runs in a folder
// with fonts only, so its flow is: head wait (1000 units), then the main-screen step's
// wait (1000), then 600-unit waits of its screen steps.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "support/file_changes.h"
#include "support/run_station.h"
#include "support/test_station.h"

namespace {

using testing_support::copy_fonts;
using testing_support::run_station;
using testing_support::StationRun;
using testing_support::TempDir;
namespace fs = std::filesystem;

constexpr double kTick = 0.0549254;

class Harness : public ::testing::Test {
 protected:
  void SetUp() override {
    station = dir.path() / "st";
    fs::create_directories(station);
    copy_fonts(station);
  }
  StationRun run(const std::string& script, const std::vector<std::string>& extra = {}) {
    return run_station(station, script, extra);
  }
  TempDir dir;
  fs::path station;
};

TEST_F(Harness, TimeoutIsConsumedByATimedOutWaitAndTheEmptyScriptEndsTheRun) {
  auto r = run("timeout\n");
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  auto waits = r.of("wait_key");
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(waits[0]["timeout"].number(), 1000);
  EXPECT_EQ(waits[0]["key"].number(), 0);
  EXPECT_NEAR(waits[0]["t"].number(), 90 * kTick, 1e-6);
  auto ends = r.of("end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["why"].str(), "script");
  EXPECT_EQ(r.of("exit").back()["status"].number(), 0);
  EXPECT_EQ(r.events.back()["ev"].str(), "exit");
}

TEST_F(Harness, AKeyArrivesItsDelayAfterArming) {
  auto r = run("F10 @2s\n");
  auto waits = r.of("wait_key");
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(waits[0]["key"].number(), 68);
  EXPECT_NEAR(waits[0]["t"].number(), 2.0, 1e-6);
  EXPECT_EQ(r.status, 0);
}

TEST_F(Harness, AWaitRunsOnAcrossKeyWaitsAndThenArmsTheNextEntry) {
  auto r = run("wait 7s\nEsc @500ms\n");
  auto waits = r.of("wait_key");
  ASSERT_GE(waits.size(), 2u);
  EXPECT_EQ(waits[0]["key"].number(), 0);  // the head wait timed out at 90 ticks
  EXPECT_NEAR(waits[1]["t"].number(), 7.5, 1e-6);
  EXPECT_EQ(waits[1]["key"].number(), 1);  // Esc ends the flow at the main-screen step
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.of("end").empty());
}

TEST_F(Harness, PassingTheTimeLimitEndsWithStatusTwo) {
  auto r = run("timeout\ntimeout\n", {"--max-time", "3"});
  EXPECT_EQ(r.status, 2);
  ASSERT_EQ(r.of("end").size(), 1u);
  EXPECT_EQ(r.of("end")[0]["why"].str(), "max-time");
  EXPECT_NEAR(r.of("end")[0]["t"].number(), 3.0, 1e-6);
}

TEST_F(Harness, ABadScriptOrOptionGivesOneLineOnStandardErrorAndStatusTwo) {
  for (const auto& [script, extra] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"F13\n", {}},
           {"F10\n", {"--clock", "sometimes"}},
           {"F10\n", {"--keys", station.string()}},  // a folder
           {"F10\n", {"--max-time", "1e300"}},
           {"F10\n", {"--epoch", "1e300"}},
           {"\x1b]0;title\x07\x1b[2J" + std::string(300, 'x') + "\n", {}}}) {
    auto r = run(script, extra);
    EXPECT_EQ(r.status, 2) << script;
    EXPECT_EQ(std::count(r.stderr_text.begin(), r.stderr_text.end(), '\n'), 1) << r.stderr_text;
    EXPECT_EQ(r.stderr_text.rfind("vfstation: ", 0), 0u) << r.stderr_text;
    EXPECT_LT(r.stderr_text.size(), 200u) << r.stderr_text;
    EXPECT_TRUE(std::none_of(r.stderr_text.begin(), r.stderr_text.end() - 1, [](char c) {
      return static_cast<unsigned char>(c) < 0x20;
    })) << r.stderr_text;
  }
}

// A stop signal ends the run as a closed window does: the last screen, `end`, `exit`,
// and the status 128 + the signal. Here the signal comes while the script is still read.
TEST_F(Harness, AStopSignalEndsTheRunWithItsEndAndExitEvents) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    auto r = testing_support::run_station_signalled(station, "wait 100s\n", sig, {"--clock", "real"});
    EXPECT_EQ(r.status, 128 + sig) << sig << ": " << r.stderr_text;
    EXPECT_EQ(r.stderr_text, "") << sig;
    auto ends = r.of("end");
    ASSERT_EQ(ends.size(), 1u) << sig;
    EXPECT_EQ(ends[0]["why"].str(), "signal");
    ASSERT_FALSE(r.events.empty());
    EXPECT_EQ(r.events.back()["ev"].str(), "exit");
    EXPECT_EQ(r.events.back()["status"].number(), 128 + sig);
  }
}

// Signalled once the station waits for a key (its first screen is dumped): the shutdown
// runs (the `exit` event is logged after it, the text screen restored) and the status
// names the signal.
TEST_F(Harness, AStopSignalWhileTheStationWaitsShutsDownAndEndsWith128PlusTheSignal) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    auto r = testing_support::run_station_watched(
        station, "wait 100s\n", {"--clock", "real"}, [&](pid_t pid, const fs::path& dump) {
          ASSERT_TRUE(testing_support::wait_for_files(
              dir.path(), [&] { return fs::exists(dump / "0001.json"); }, std::chrono::seconds(60)));
          ::kill(pid, sig);
        });
    EXPECT_EQ(r.status, 128 + sig) << r.stderr_text;
    EXPECT_EQ(r.stderr_text, "");
    ASSERT_EQ(r.of("end").size(), 1u);
    EXPECT_EQ(r.of("end")[0]["why"].str(), "signal");
    ASSERT_GE(r.events.size(), 2u);
    EXPECT_EQ(r.events.back()["ev"].str(), "exit");
    EXPECT_EQ(r.events.back()["status"].number(), 128 + sig);
    // The shutdown showed the cursor again (hidden while the station waited): the
    // screen at exit is a new snapshot.
    const auto snaps = r.snapshots();
    ASSERT_GE(snaps.size(), 2u);
    EXPECT_FALSE((*r.text_snapshot("0001"))["cursor"]["visible"].boolean());
    EXPECT_TRUE((*r.text_snapshot(snaps.back()))["cursor"]["visible"].boolean());
  }
}

TEST_F(Harness, SnapshotsAreWrittenOnlyWhenTheScreenChanged) {
  auto r = run("timeout\ntimeout\nF10\n");
  auto waits = r.of("wait_key");
  ASSERT_EQ(waits.size(), 3u);
  // Every wait names the snapshot that shows its screen; the main-screen step marks a
  // key, so its screen differs from the head wait's.
  EXPECT_EQ(waits[0]["snap"].str(), "0001");
  EXPECT_NE(waits[1]["snap"].str(), waits[0]["snap"].str());
  auto snaps = r.snapshots();
  ASSERT_FALSE(snaps.empty());
  EXPECT_EQ(snaps.front(), "0001");
  for (std::size_t i = 0; i < snaps.size(); ++i) {
    char want[24];
    std::snprintf(want, sizeof want, "%04zu", i + 1);
    EXPECT_EQ(snaps[i], want);
  }
  auto first = r.text_snapshot("0001");
  ASSERT_TRUE(first);
  EXPECT_EQ((*first)["mode"].number(), 3);
  EXPECT_EQ((*first)["page"].number(), 0);
  EXPECT_EQ((*first)["palette"].size(), 16u);
  ASSERT_EQ((*first)["text"].size(), 25u);
  ASSERT_EQ((*first)["attr"].size(), 25u);
  EXPECT_EQ((*first)["attr"][0].str().size(), 160u);
  EXPECT_EQ((*first)["cursor"]["visible"].boolean(), false);
}

// A snapshot or an event log that cannot be written fails the run: one line on standard
// error, the run stopped at its next wait, status 2. The first dump folder's snapshot
// name is taken by a folder; the second's event log is a device that is always full.
TEST_F(Harness, AFileThatCannotBeWrittenEndsTheRunWithStatusTwo) {
  struct Case {
    std::string blocked;  // the file in the dump folder that cannot be written
    std::string message;
  };
  for (const Case& c :
       {Case{"0001.json", "cannot write the snapshot"}, Case{"events.jsonl", "cannot write the event log"}}) {
    const fs::path dump = dir.path() / ("blocked-" + c.blocked);
    fs::create_directories(dump);
    if (c.blocked == "events.jsonl") {
      if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
      fs::create_symlink("/dev/full", dump / c.blocked);
    } else {
      fs::create_directories(dump / c.blocked);
    }
    auto r = run("timeout\ntimeout\nF10\n", {"--dump", dump.string()});
    EXPECT_EQ(r.status, 2) << c.blocked;
    EXPECT_EQ(std::count(r.stderr_text.begin(), r.stderr_text.end(), '\n'), 1) << r.stderr_text;
    EXPECT_EQ(r.stderr_text.rfind("vfstation: " + c.message + " '" + (dump / c.blocked).string() + "'", 0), 0u)
        << r.stderr_text;
    if (c.blocked == "0001.json") {
      // The log still says why the run ended, before any key of the script was used.
      std::ifstream log(dump / "events.jsonl");
      std::string line, last_end;
      bool waited = false;
      while (std::getline(log, line)) {
        if (line.find("\"ev\":\"end\"") != std::string::npos) last_end = line;
        if (line.find("\"ev\":\"wait_key\"") != std::string::npos) waited = true;
      }
      EXPECT_NE(last_end.find("\"why\":\"write-failed\""), std::string::npos) << last_end;
      EXPECT_FALSE(waited);
    }
  }
}

// `timeout` armed at a key read without time-out (the catalog's name field, opened by F
// on a catalog page) ends the run at once: one line on standard error, status 2.
TEST_F(Harness, TimeoutAtAReadWithoutTimeOutEndsWithStatusTwo) {
  std::ofstream(station / "menu.ini") << "S 0 79 0 23 23 30 23 63 1 600\r\n.3 2 23 \"Records\"\r\n-\r\n";
  std::ofstream(station / "picture.ini") << "*.OP4\r\n";
  std::ofstream(station / "A.OP4") << "x";
  auto r = run("F\ntimeout\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.stderr_text, "vfstation: key script line 2: 'timeout' at a key read without time-out\n");
  ASSERT_EQ(r.of("end").size(), 1u);
  EXPECT_EQ(r.of("end")[0]["why"].str(), "timeout-without-time-out");
  EXPECT_TRUE(r.of("read_key").empty());
  EXPECT_EQ(r.of("exit").back()["status"].number(), 2);
}

// A key whose delay outlasts the wait that armed it lands in a later wait: the head wait
// times out at 90 ticks, the main-screen step's wait takes the Esc at 8 s.
TEST_F(Harness, ADelayedKeyLandsInALaterWait) {
  auto r = run("Esc @8s\n");
  auto waits = r.of("wait_key");
  ASSERT_EQ(waits.size(), 2u);
  EXPECT_EQ(waits[0]["key"].number(), 0);
  EXPECT_NEAR(waits[0]["t"].number(), 90 * kTick, 1e-6);
  EXPECT_EQ(waits[1]["key"].number(), 1);
  EXPECT_NEAR(waits[1]["t"].number(), 8.0, 1e-6);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.of("end").empty());  // Esc ended the flow, not the script
}

// The points display writes its duration through the standard output (an event with
// that text), and the first ramp wait of the test after it shows a graphics snapshot
// whose palette is the test palette of plt.ini, components widened as c x 255 / 63.
TEST_F(Harness, StandardOutputTextAndTheGraphicsSnapshotPalette) {
  std::ofstream(station / "plt.ini") << "1 10 20 30\n15 63 0 63\n";
  auto r = run("timeout\ntimeout\ntimeout\ntimeout\n");
  auto out = r.of("stdout");
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0]["text"].str(), "300     ");

  std::string last_png;
  for (const auto& name : r.snapshots())
    if (fs::exists(r.dump / (name + ".png"))) last_png = name;
  ASSERT_FALSE(last_png.empty());
  std::ifstream in(r.dump / (last_png + ".png"), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string png = bytes.str();
  const std::size_t plte = png.find("PLTE");
  ASSERT_NE(plte, std::string::npos);
  ASSERT_EQ(static_cast<uint8_t>(png[plte - 1]), 48u);  // 16 entries of three bytes
  auto entry = [&](std::size_t i) {
    std::vector<int> rgb;
    for (std::size_t c = 0; c < 3; ++c) rgb.push_back(static_cast<uint8_t>(png[plte + 4 + 3 * i + c]));
    return rgb;
  };
  EXPECT_EQ(entry(0), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(entry(1), (std::vector<int>{40, 81, 121}));  // 10, 20, 30
  EXPECT_EQ(entry(4), (std::vector<int>{170, 0, 0}));    // standard red, 42
  EXPECT_EQ(entry(15), (std::vector<int>{255, 0, 255}));
}

}  // namespace
