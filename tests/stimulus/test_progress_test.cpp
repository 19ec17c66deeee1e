// The operator's lines about a running test: the time left at the pace of the trials
// done (pauses left out), the estimate's range before the first, clock texts.
#include "stimulus/test_progress.h"

#include <gtest/gtest.h>

namespace {

constexpr pc::Nanos kSecond = 1'000'000'000;

TEST(TestProgress, TheTimeLeftFollowsThePaceOfTheTrialsDoneLeavingPausesOut) {
  struct Case {
    const char* what;
    vfs::ProgressFigures figures;
    const char* text;
  };
  // At trial 11, ten trials are done. Elapsed time less the pause is 30 s, or 3 s a trial, so the
  // 158 trials not yet done take 474 s, shown as 7:54. On the last trial, 3600 s over 167 done
  // leaves about 22 s for the one that remains.
  const Case cases[] = {
      {"before the first trial: the estimate",
       {1, 168, 0, 0, 190.4, 585.0},
       "Trial 1 of 168 - 0:00 elapsed - about 3:10 to 9:45 left"},
      {"10 trials in 30 s",
       {11, 168, 30 * kSecond, 0, 190.0, 585.0},
       "Trial 11 of 168 - 0:30 elapsed - about 7:54 left"},
      {"the same with a pause of a minute",
       {11, 168, 90 * kSecond, 60 * kSecond, 190.0, 585.0},
       "Trial 11 of 168 - 1:30 elapsed - about 7:54 left"},
      {"the last trial",
       {168, 168, 3600 * kSecond, 0, 0.0, 0.0},
       "Trial 168 of 168 - 1:00:00 elapsed - about 0:22 left"},
  };
  for (const Case& c : cases) EXPECT_EQ(vfs::progress_text(c.figures), c.text) << c.what;
}

TEST(TestProgress, ClockTextsRoundToTheSecondAndShowHoursFromAnHourOn) {
  EXPECT_EQ(vfs::clock_text(0.0), "0:00");
  // 59.5 s rounds up to 60 s, shown as 1:00, and a negative time shows as 0:00.
  EXPECT_EQ(vfs::clock_text(59.5), "1:00");
  EXPECT_EQ(vfs::clock_text(3599.4), "59:59");
  EXPECT_EQ(vfs::clock_text(3661.0), "1:01:01");
  EXPECT_EQ(vfs::clock_text(-5.0), "0:00");
}

TEST(TestProgress, TheReadyAndPauseLinesSayWhatTheTestWaitsFor) {
  // The estimates of 20 s and 95 s show as 0:20 and 1:35.
  EXPECT_EQ(vfs::ready_text(32, 20.0, 95.0),
            "Ready screen: 32 trials, 0:20 to 1:35 - waiting for the subject's response key");
  EXPECT_EQ(vfs::pause_text(6, 32), "Paused - press a response key to go on (trial 6 of 32 next)");
}

}  // namespace
