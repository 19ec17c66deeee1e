// Start-up and shutdown of the whole program, through the headless harness.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/run_station.h"
#include "support/test_station.h"

namespace {

using testing_support::copy_fonts;
using testing_support::run_station;
using testing_support::TempDir;
namespace fs = std::filesystem;

void write_executable(const fs::path& p, const std::string& script) {
  std::ofstream(p) << script;
  ::chmod(p.c_str(), 0755);
}

TEST(Startup, WithoutFontsItEndsWithTheMessageBeforeAnythingElse) {
  TempDir dir;
  fs::path station = dir.path() / "st";
  fs::create_directories(station);
  write_executable(station / "_evt.tt", "#!/bin/sh\ntouch ran\n");
  std::ofstream(station / "pltm.ini") << "1 63 0 0\n";
  auto run = run_station(station, "F10\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.stderr_text, "Error: can't register fonts\n");
  EXPECT_TRUE(run.of("spawn").empty());
  EXPECT_FALSE(fs::exists(station / "ran"));
  auto snaps = run.snapshots();
  ASSERT_FALSE(snaps.empty());
  auto screen = run.text_snapshot(snaps.back());
  ASSERT_TRUE(screen);
  EXPECT_EQ((*screen)["text"][0].str().substr(0, 27), "Error: can't register fonts");
  EXPECT_EQ((*screen)["palette"][1].number(), 42 << 16);  // the palette file was not read
  EXPECT_FALSE((*screen)["cursor"]["visible"].boolean());
  ASSERT_FALSE(run.of("exit").empty());
  EXPECT_EQ(run.of("exit").back()["status"].number(), 1);
}

// Fonts are there, but none of the start-up typeface: the selection fails with its own
// message, on the screen and on standard error, and status 1; the flow never starts.
TEST(Startup, WithoutTheStartupTypefaceItEndsWithTheFontSelectionMessage) {
  TempDir dir;
  fs::path station = dir.path() / "st";
  fs::create_directories(station);
  fs::path fonts = dir.path() / "fonts";
  fs::create_directories(fonts);
  copy_fonts(fonts);
  fs::copy_file(fonts / "COURIER.FON", station / "COURIER.FON");
  auto run = run_station(station, "F10\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.stderr_text, "Error: Can't set font\n");
  EXPECT_TRUE(run.of("wait_key").empty());
  EXPECT_TRUE(run.of("spawn").empty());
  auto snaps = run.snapshots();
  ASSERT_FALSE(snaps.empty());
  auto screen = run.text_snapshot(snaps.back());
  ASSERT_TRUE(screen);
  EXPECT_EQ((*screen)["text"][0].str().substr(0, 22), "Error: Can't set font ");
  EXPECT_EQ(run.of("exit").back()["status"].number(), 1);
}

TEST(Startup, TheEventProgramRunsOnceWithItsOwnNameFoundCaseInsensitively) {
  TempDir dir;
  fs::path station = dir.path() / "st";
  fs::create_directories(station);
  copy_fonts(station);
  fs::copy_file(RECORD_ARGS_BIN, station / "_EVT.TT");
  auto run = run_station(station, "F10\n");
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  auto spawns = run.of("spawn");
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(spawns[0]["program"].str(), "_evt.tt");
  EXPECT_EQ(spawns[0]["status"].number(), 3);
  std::ifstream args(station / "args.txt");
  std::string line;
  std::getline(args, line);
  EXPECT_EQ(line, "_evt.tt");
  EXPECT_FALSE(std::getline(args, line));
}

TEST(Startup, TheEventProgramInheritsNoneOfTheStationsFiles) {
  TempDir dir;
  fs::path station = dir.path() / "st";
  fs::create_directories(station);
  copy_fonts(station);
  // The child lists where its descriptors lead; the event log and snapshots are open in
  // the station while it runs.
  write_executable(station / "_evt.tt", "#!/bin/sh\nls -l /proc/$$/fd/ > fds.txt\n");
  auto run = run_station(station, "F10\n");
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  ASSERT_EQ(run.of("spawn").size(), 1u);
  std::ifstream fds(station / "fds.txt");
  ASSERT_TRUE(fds);
  std::string line;
  int lines = 0;
  for (; std::getline(fds, line); ++lines) EXPECT_EQ(line.find(run.dump.string()), std::string::npos) << line;
  EXPECT_GE(lines, 3);  // the listing itself was made
}

TEST(Startup, AMissingEventProgramChangesNothingAndShutdownRestoresTheScreen) {
  TempDir dir;
  fs::path station = dir.path() / "st";
  fs::create_directories(station);
  copy_fonts(station);
  auto run = run_station(station, "F10\n");
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  auto spawns = run.of("spawn");
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(spawns[0]["status"].number(), -1);
  auto waits = run.of("wait_key");
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(waits[0]["key"].number(), 68);
  EXPECT_TRUE(run.of("end").empty());  // F10 ended the flow, not the script

  auto snaps = run.snapshots();
  ASSERT_FALSE(snaps.empty());
  auto screen = run.text_snapshot(snaps.back());
  ASSERT_TRUE(screen);
  EXPECT_TRUE((*screen)["cursor"]["visible"].boolean());
  EXPECT_EQ((*screen)["cursor"]["row"].number(), 1);
  EXPECT_EQ((*screen)["cursor"]["col"].number(), 1);
  for (int r = 0; r < 25; ++r) {
    EXPECT_EQ((*screen)["text"][static_cast<std::size_t>(r)].str(), std::string(80, ' ')) << r;
    std::string attrs;
    for (int c = 0; c < 80; ++c) attrs += "07";
    EXPECT_EQ((*screen)["attr"][static_cast<std::size_t>(r)].str(), attrs) << r;
  }
}

// The end of the script inside a graphics display stops the run there; the display puts
// the text mode and the text screen back before shutdown, so the exit screen is the
// cleared text screen. The points display waits after seven time-outs of the flow; the
// results display of the first sample group after End and A at the head wait.
TEST(Startup, AStopInsideAGraphicsDisplayShutsDownFromTheTextScreen) {
  struct Case {
    const char* display;
    std::string script;
  };
  std::string seven;
  for (int i = 0; i < 7; ++i) seven += "timeout\n";
  for (const Case& c : {Case{"points", seven}, Case{"results", "End\nA\n"}}) {
    TempDir dir;
    fs::path station = dir.path() / "st";
    testing_support::copy_station_dir(station);
    auto run = run_station(station, c.script);
    EXPECT_EQ(run.status, 0) << c.display << ": " << run.stderr_text;
    // The run ended in graphics mode, and shutdown came after text mode was back.
    int mode = 3, mode_at_end = -1, mode_after = -1;
    for (const auto& e : run.events) {
      if (e["ev"].str() == "mode") mode = static_cast<int>(e["mode"].number());
      if (e["ev"].str() == "end") mode_at_end = mode;
      if (e["ev"].str() == "exit") mode_after = mode;
    }
    EXPECT_EQ(mode_at_end, 16) << c.display;
    EXPECT_EQ(mode_after, 3) << c.display;
    auto snaps = run.snapshots();
    ASSERT_FALSE(snaps.empty()) << c.display;
    auto screen = run.text_snapshot(snaps.back());
    ASSERT_TRUE(screen) << c.display << ": the exit screen is not a text screen";
    EXPECT_EQ((*screen)["mode"].number(), 3);
    EXPECT_EQ((*screen)["text"][0].str(), std::string(80, ' ')) << c.display;
    EXPECT_TRUE((*screen)["cursor"]["visible"].boolean()) << c.display;
  }
}

}  // namespace
