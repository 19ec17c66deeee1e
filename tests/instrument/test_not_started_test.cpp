// A test the host cannot show (a terminal smaller than the text screen) is not started:
// in the console the status line says why, with the bell, and the next test runs once
// the terminal is large enough; in the tour each test step is skipped with the bell and
// nothing else of the tour changes. The station as start-up leaves it, with the
// instrument installed as the entry installs it, on a host that reports its shown size.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "instrument/instrument.h"
#include "instrument/operator_console.h"
#include "pc/host.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "support/run_station.h"
#include "support/test_station.h"
#include "ui/guided_flow.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::TestStation;

const pc::ShownSize kSmallTerminal{"terminal", 60, 20, 80, 25};
const pc::ShownSize kWholeTerminal{"terminal", 80, 25, 80, 25};
const std::string kWhy = "the terminal is 60 x 20; a test needs 80 x 25";

const fs::path& with_station_files(const TempDir& dir) {
  testing_support::copy_station_dir(dir.path());
  return dir.path();
}

struct StartedStation {
  TempDir dir;
  TestStation t{with_station_files(dir)};
  vfs::Instrument instrument;

  explicit StartedStation(std::optional<pc::ShownSize> shown) {
    t.frontend.shown = shown;
    t.frontend.keep_wait_screens = false;
    instrument.state.subject = vfs::Subject{"P0001", {}, {}, {}, {}};  // F3 goes straight to the test
    instrument.state.eye = vfs::Eye::right;
    instrument.install(t.station);
  }
  bool started() {
    vfs::ShellState shell;
    return vfs::start_up(t.station, shell) == 0;
  }
  std::size_t kept_records() const {
    std::size_t n = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir.path() / "RECORDS", ec)) n += e.path().extension() == ".OP4";
    return n;
  }
  // A wait of a test that runs (its trials), not of the console or the tour.
  bool in_test() const { return t.station.stimulus.observer != nullptr; }
};

TEST(TestNotStarted, TheConsoleSaysWhyWithTheBellAndTestsOnceTheTerminalIsLarger) {
  StartedStation s(kSmallTerminal);
  ASSERT_TRUE(s.started());
  s.instrument.state.presentations = 1;
  // F3 refused; F3 again once the terminal is whole, Space on its ready screen; then no
  // key, which ends the run.
  s.t.frontend.press_extended(pc::scan::F3);
  s.t.frontend.press_extended(pc::scan::F3);
  s.t.frontend.press(' ');
  std::vector<std::string> status_rows;  // the console's status line at each of its key reads
  s.t.frontend.on_key_wait = [&](int32_t, const pc::ScreenView&) {
    if (s.in_test()) return;
    status_rows.push_back(s.t.row_text(22));
    if (status_rows.size() == 2) s.t.frontend.shown = kWholeTerminal;
  };
  EXPECT_THROW(vfs::run_operator_console(s.t.station, s.instrument.state), pc::StopRequest);

  ASSERT_EQ(status_rows.size(), 3u);
  EXPECT_NE(status_rows[1].find("Test not started: " + kWhy + " "), std::string::npos) << status_rows[1];
  EXPECT_EQ(s.t.frontend.said, std::vector<std::string>{"vfstation: test not started: " + kWhy});
  EXPECT_EQ(s.t.frontend.bells, 1);
  EXPECT_EQ(status_rows[2].find("Test not started"), std::string::npos) << status_rows[2];
  EXPECT_NE(status_rows[2].find("saved as RECORDS\\"), std::string::npos) << status_rows[2];
  EXPECT_EQ(s.kept_records(), 1u);
}

// What the tour showed at each of its waits outside its tests, up to a number of them.
struct TourRun {
  struct Wait {
    int32_t timeout = 0;
    int16_t mode = 0;
    std::vector<uint8_t> shown;  // the text page or the pixels
    bool operator==(const Wait&) const = default;
  };
  std::vector<Wait> waits;
  int bells = 0;
  std::size_t said = 0;
  std::size_t tests_run = 0;
  std::size_t kept_records = 0;
};

TourRun run_tour(std::optional<pc::ShownSize> shown, std::size_t waits) {
  StartedStation s(shown);
  TourRun run;
  if (!s.started()) return run;
  bool was_in_test = false;
  s.t.frontend.on_key_wait = [&](int32_t timeout, const pc::ScreenView& screen) {
    if (s.in_test() && !was_in_test) ++run.tests_run;
    was_in_test = s.in_test();
    if (s.in_test()) return;
    const auto bytes = screen.graphics ? screen.pixels : screen.text;
    run.waits.push_back({timeout, screen.mode, std::vector<uint8_t>(bytes.begin(), bytes.end())});
    if (run.waits.size() == waits) throw pc::StopRequest{0, "seen"};
  };
  EXPECT_THROW(vfs::run_guided_flow(s.t.station), pc::StopRequest);
  run.bells = s.t.frontend.bells;
  run.said = s.t.frontend.said.size();
  run.kept_records = s.kept_records();
  return run;
}

TEST(TestNotStarted, TheTourSkipsEachTestWithTheBellAndShowsAllElseAsBefore) {
  constexpr std::size_t kWaits = 40;  // beyond one whole cycle of the tour
  const TourRun whole = run_tour(std::nullopt, kWaits);
  const TourRun small = run_tour(kSmallTerminal, kWaits);
  ASSERT_EQ(whole.waits.size(), kWaits);
  EXPECT_GE(whole.tests_run, 6u);     // every test of the cycle ran
  EXPECT_EQ(whole.kept_records, 0u);  // and, nobody answering, none was kept
  EXPECT_EQ(whole.bells, 0);
  EXPECT_TRUE(small.waits == whole.waits);
  EXPECT_EQ(small.tests_run, 0u);
  EXPECT_EQ(small.bells, static_cast<int>(whole.tests_run));
  EXPECT_EQ(small.said, whole.tests_run);
  EXPECT_EQ(small.kept_records, 0u);
}

}  // namespace
