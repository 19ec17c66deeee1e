// Stimulus tests in the whole program: the guided flow's first test (preset 1, ramp
// trials) and its second (preset 6, reaction trials) each run seven trials in the test's
// graphics mode and return to text mode.
#include <gtest/gtest.h>

#include "support/run_station.h"
#include "support/test_station.h"

namespace {

using testing_support::copy_station_dir;
using testing_support::Json;
using testing_support::run_station;
using testing_support::TempDir;
namespace fs = std::filesystem;

struct TestRun {
  int16_t mode_before = -1;
  int16_t mode_after = -1;
  std::vector<Json> waits;
};

// The run whose key waits have `timeout` units: the waits between the mode events
// around the first such wait.
std::optional<TestRun> find_run(const std::vector<Json>& events, int timeout, std::size_t from = 0) {
  for (std::size_t i = from; i < events.size(); ++i) {
    if (events[i]["ev"].str() != "wait_key" || events[i]["timeout"].number() != timeout) continue;
    TestRun run;
    std::size_t start = i;
    while (start > 0 && events[start]["ev"].str() != "mode") --start;
    run.mode_before = static_cast<int16_t>(events[start]["mode"].number());
    std::size_t j = start + 1;
    for (; j < events.size() && events[j]["ev"].str() != "mode"; ++j)
      if (events[j]["ev"].str() == "wait_key") run.waits.push_back(events[j]);
    if (j < events.size()) run.mode_after = static_cast<int16_t>(events[j]["mode"].number());
    return run;
  }
  return std::nullopt;
}

TEST(TestRunInTheFlow, RampTrialsThenReactionTrialsInGraphicsMode) {
  TempDir dir;
  fs::path station = dir.path() / "st";
  copy_station_dir(station);
  std::string script;
  for (int i = 0; i < 60; ++i) script += "Space\n";  // every wait answered at once
  auto r = run_station(station, script);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_TRUE(r.of("bell").empty());

  // Ramp trials wait 40 units a step (0.2 s); a key at once ends each trial.
  auto ramp = find_run(r.events, 40);
  ASSERT_TRUE(ramp);
  EXPECT_EQ(ramp->mode_before, 16);
  EXPECT_EQ(ramp->mode_after, 3);
  ASSERT_EQ(ramp->waits.size(), 7u);
  for (const auto& w : ramp->waits) {
    EXPECT_EQ(w["timeout"].number(), 40);
    EXPECT_EQ(w["key"].number(), 32);
  }

  // Reaction trials wait 300 units.
  auto reaction = find_run(r.events, 300);
  ASSERT_TRUE(reaction);
  EXPECT_EQ(reaction->mode_before, 16);
  EXPECT_EQ(reaction->mode_after, 3);
  ASSERT_EQ(reaction->waits.size(), 7u);
  for (const auto& w : reaction->waits) EXPECT_EQ(w["timeout"].number(), 300);

  // Each trial showed a graphics screen.
  for (const auto& w : ramp->waits) EXPECT_TRUE(fs::exists(r.dump / (w["snap"].str() + ".png"))) << w["snap"].str();
}

}  // namespace
