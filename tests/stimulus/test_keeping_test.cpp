// The test action's seam: with a keeper installed the action is the keeper's (it alone
// decides to run the test), without one the test runs plainly and nothing is kept; on a
// host that cannot show a test, no test starts and the reason is given.
#include "stimulus/test_keeping.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "station.h"
#include "stimulus/presets.h"
#include "stimulus/test_start_check.h"
#include "stimulus_fixture.h"
#include "ui/screen.h"

namespace {

using stimulus_testing::StimulusStation;

class CountingKeeper : public vfs::TestKeeping {
 public:
  int16_t run_kept(vfs::Station& s) override {
    ++calls;
    seen = &s;
    return 7;
  }
  void refused(std::string_view why) override { refusals.emplace_back(why); }
  int calls = 0;
  std::vector<std::string> refusals;
  const vfs::Station* seen = nullptr;
};

TEST(TestKeeping, TheTestActionRunsThroughTheInstalledKeeperElsePlainly) {
  for (const bool installed : {false, true}) {
    SCOPED_TRACE(installed ? "keeper" : "none");
    StimulusStation t;
    t.station.stimulus.preset_number = 6;
    t.station.stimulus.active_preset = 6;
    vfs::apply_preset(t.station);
    CountingKeeper keeper;
    if (installed) t.station.stimulus.keeping = &keeper;

    const int16_t result = vfs::run_action(t.station, vfs::ActionSlot::run_test);
    if (installed) {
      EXPECT_EQ(result, 7);
      EXPECT_EQ(keeper.calls, 1);
      EXPECT_EQ(keeper.seen, &t.station);
      EXPECT_EQ(t.station.stimulus.test_end, vfs::TestEnd::not_run);  // the keeper's to run
    } else {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(t.station.stimulus.test_end, vfs::TestEnd::demonstration);
      EXPECT_EQ(t.record().value_count(), 21.0f);
      EXPECT_FALSE(std::filesystem::exists(t.dir() / "RECORDS"));
    }
  }
}

TEST(TestKeeping, ATestStartsOnlyWhereTheScreenIsShownWhole) {
  struct Case {
    std::optional<pc::ShownSize> shown;
    std::optional<std::string> why;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt},  // a window or the harness
      {pc::ShownSize{"terminal", 80, 25, 80, 25}, std::nullopt},
      {pc::ShownSize{"terminal", 200, 60, 80, 25}, std::nullopt},
      {pc::ShownSize{"terminal", 79, 25, 80, 25}, "the terminal is 79 x 25; a test needs 80 x 25"},
      {pc::ShownSize{"terminal", 80, 24, 80, 25}, "the terminal is 80 x 24; a test needs 80 x 25"},
      {pc::ShownSize{"terminal", 200, 20, 80, 25}, "the terminal is 200 x 20; a test needs 80 x 25"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vfs::why_a_test_cannot_start(c.shown), c.why)
        << (c.shown ? std::to_string(c.shown->width) + " x " + std::to_string(c.shown->height) : "whole");
  }
}

// Not started, with or without a keeper: the bell, the reason on standard error and to
// the keeper, and nothing of the test (no graphics mode, no record, no keeping).
TEST(TestKeeping, ATestTheHostCannotShowIsNotStarted) {
  for (const bool installed : {false, true}) {
    SCOPED_TRACE(installed ? "keeper" : "none");
    StimulusStation t;
    t.station.stimulus.preset_number = 6;
    t.station.stimulus.active_preset = 6;
    vfs::apply_preset(t.station);
    CountingKeeper keeper;
    if (installed) t.station.stimulus.keeping = &keeper;
    t.frontend.shown = pc::ShownSize{"terminal", 60, 20, 80, 25};
    const auto modes_before = t.frontend.modes;

    EXPECT_EQ(vfs::run_action(t.station, vfs::ActionSlot::run_test), 0);
    EXPECT_EQ(t.frontend.bells, 1);
    EXPECT_EQ(t.frontend.said,
              std::vector<std::string>{"vfstation: test not started: the terminal is 60 x 20; a test needs 80 x 25"});
    EXPECT_EQ(keeper.calls, 0);
    EXPECT_EQ(keeper.refusals, installed ? std::vector<std::string>{"the terminal is 60 x 20; a test needs 80 x 25"}
                                         : std::vector<std::string>{});
    EXPECT_EQ(t.frontend.modes, modes_before);
    EXPECT_EQ(t.station.stimulus.test_end, vfs::TestEnd::not_run);
    EXPECT_EQ(t.record().value_count(), 0.0f);
  }
}

}  // namespace
