// Trial kinds as rows: the test mode picks the station's kind, and the run loop runs any
// kind of the table in force the same way, a test's own included: its intervals and
// pause from its row, its outcome stored as the entry (divided as the row says) and
// reported, or, for a kind that stores no entry, the record left alone.
#include "stimulus/trial_kinds.h"

#include <gtest/gtest.h>

#include <vector>

#include "stimulus/presets.h"
#include "stimulus/run_test.h"
#include "stimulus/trial_observer.h"
#include "stimulus/trials.h"
#include "stimulus_fixture.h"

namespace {

using stimulus_testing::StimulusStation;

TEST(TrialKinds, TheTestModePicksTheStationsKind) {
  const auto kinds = vfs::station_trial_kinds();
  const vfs::TrialKind* reaction = vfs::find_trial_kind(kinds, 1);
  const vfs::TrialKind* ramp = vfs::find_trial_kind(kinds, 2);
  ASSERT_TRUE(reaction && ramp);
  EXPECT_EQ(reaction->procedure, vfs::reaction_trial);
  EXPECT_EQ(ramp->procedure, vfs::ramp_trial);
  for (const int16_t mode : {int16_t{0}, int16_t{3}, int16_t{-1}})
    EXPECT_EQ(vfs::find_trial_kind(kinds, mode), nullptr) << mode;
}

// A trial of the tests' own: no stimulus, no wait; its point and value follow the loop's
// trial counter.
vfs::TrialOutcome numbered_trial(vfs::Station& s) {
  vfs::TrialOutcome outcome;
  outcome.point = s.stimulus.trial_counter;
  outcome.level = 2;
  outcome.response_value = 50 * s.stimulus.trial_counter;
  outcome.key = {'k', s.pc.now()};
  return outcome;
}

vfs::IntervalPair no_range(const vfs::TestSettings&) { return {0.0f, 0.0f}; }
// A hair above 10 ticks: the wait ends at tick 11.
std::optional<float> eleven_ticks(const vfs::TestSettings&) { return 0.549254f; }

constexpr int16_t kTestMode = 7;
constexpr vfs::TrialKind kNumberedKind = {.test_mode = kTestMode,
                                          .procedure = numbered_trial,
                                          .interval_pair = no_range,
                                          .pause = eleven_ticks,
                                          .value_divisor = 100.0f,
                                          .stores_entry = true};

struct ReportsKept : vfs::TrialObserver {
  void test_prepared(const vfs::Station&) override {}
  void trial_ended(const vfs::Station&, const vfs::TrialReport& report) override { reports.push_back(report); }
  std::vector<vfs::TrialReport> reports;
};

// A full-length test of one presentation over the 56 points of preset 6, with the
// station's kinds replaced by `kind`.
struct KindStation : StimulusStation {
  explicit KindStation(const vfs::TrialKind& kind) : kinds{kind} {
    vfs::Station& s = station;
    s.stimulus.preset_number = s.stimulus.active_preset = 6;
    vfs::apply_preset(s);
    s.stimulus.test_mode = kTestMode;
    s.stimulus.trial_kinds = kinds;
    s.stimulus.length = {1, false};
    s.stimulus.observer = &observer;
    frontend.press(' ');  // the ready screen
  }
  vfs::TrialKind kinds[1];
  ReportsKept observer;
};

TEST(TrialKinds, ATestsOwnKindRunsThroughTheLoopAndItsOutcomeIsTheEntry) {
  KindStation t(kNumberedKind);
  vfs::run_test(t.station);
  EXPECT_EQ(t.station.stimulus.test_end, vfs::TestEnd::complete);
  // The ready screen's read only: no trial of the station's kinds ran.
  EXPECT_EQ(t.frontend.wait_timeouts, std::vector<int32_t>{-1});
  ASSERT_EQ(t.record().value_count(), 3.0f * 56);
  ASSERT_EQ(t.observer.reports.size(), 56u);
  for (std::size_t k = 0; k < 56; ++k) {
    SCOPED_TRACE(k);
    const auto trial = static_cast<int>(k + 1);
    EXPECT_EQ(t.record().entry_point(k), trial);
    EXPECT_EQ(t.record().entry_level(k), 2);
    EXPECT_EQ(t.record().entry_value(k), static_cast<float>(50 * trial) / 100.0f);
    EXPECT_EQ(t.record().entry_time_s(k), static_cast<float>(11.0 * trial * pc::kSecondsPerTick)) << "the row's pause";
    const vfs::TrialReport& report = t.observer.reports[k];
    EXPECT_EQ(report.trial, trial);
    EXPECT_EQ(report.outcome.point, trial);
    ASSERT_TRUE(report.stored);
    EXPECT_EQ(report.stored->value, t.record().entry_value(k));
    EXPECT_EQ(report.stored->time_s, t.record().entry_time_s(k));
  }
}

TEST(TrialKinds, AKindThatStoresNoEntryLeavesTheRecordAlone) {
  vfs::TrialKind kind = kNumberedKind;
  kind.stores_entry = false;
  KindStation t(kind);
  vfs::RecordSlot& record = t.record();
  for (std::size_t k = 0; k < vfs::RecordSlot::kMaxEntries; ++k) {
    record.set_entry_point(k, 99);
    record.set_entry_value(k, 0.5f);
  }
  const vfs::RecordSlot before = record;
  vfs::run_test(t.station);
  EXPECT_EQ(t.station.stimulus.test_end, vfs::TestEnd::complete);
  EXPECT_EQ(t.observer.reports.size(), 56u) << "every trial ran";
  EXPECT_EQ(record.value_count(), 0.0f);
  for (std::size_t k = 0; k < vfs::RecordSlot::kMaxEntries; ++k) {
    EXPECT_EQ(record.entry_point(k), before.entry_point(k)) << k;
    EXPECT_EQ(record.entry_level(k), before.entry_level(k)) << k;
    EXPECT_EQ(record.entry_value(k), before.entry_value(k)) << k;
    EXPECT_EQ(record.entry_time_s(k), before.entry_time_s(k)) << k;
  }
  for (const vfs::TrialReport& report : t.observer.reports) {
    EXPECT_FALSE(report.stored);
    EXPECT_TRUE(report.outcome.response_value);
  }
}

}  // namespace
