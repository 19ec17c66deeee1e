// The test action's seam: with a keeper installed the action is the keeper's (it alone
// decides to run the test), without one the test runs plainly and nothing is kept.
#include "stimulus/test_keeping.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "station.h"
#include "stimulus/presets.h"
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
  int calls = 0;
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

}  // namespace
