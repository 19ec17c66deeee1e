/*
 * Builds the operator's progress texts, with every duration passed through clock_text, which
 * rounds to whole seconds and treats negative seconds as 0. Until a trial is done the time left is
 * the estimate's range; after that it is the pace of the trials done, with pauses taken out, times
 * the trials still to run.
 */
#include "stimulus/test_progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vfs {

namespace {

constexpr double kNanosPerSecond = 1e9;

double seconds_of(pc::Nanos ns) { return static_cast<double>(ns) / kNanosPerSecond; }

}  // namespace

std::string clock_text(double seconds) {
  const auto whole = static_cast<long long>(std::llround(std::max(seconds, 0.0)));
  char text[32];
  // 3725 s gives 1:02:05, and 59.6 s rounds to 1:00.
  if (whole >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  }
  return text;
}

std::string progress_text(const ProgressFigures& p) {
  std::string text = "Trial " + std::to_string(p.trial) + " of " + std::to_string(p.trials) + " - " +
                     clock_text(seconds_of(p.elapsed)) + " elapsed - about ";
  const int done = p.trial - 1;
  if (done <= 0) return text + clock_text(p.fastest_s) + " to " + clock_text(p.slowest_s) + " left";
  // Trial 5 at 42 s elapsed with 2 s paused: 4 done, a pace of 10 s, so 164 trials left give 1640
  // s, shown as 27:20.
  const double pace = seconds_of(std::max<pc::Nanos>(p.elapsed - p.paused, 0)) / done;
  return text + clock_text(pace * std::max(p.trials - done, 0)) + " left";
}

std::string ready_text(int32_t trials, double fastest_s, double slowest_s) {
  return "Ready screen: " + std::to_string(trials) + " trials, " + clock_text(fastest_s) + " to " +
         clock_text(slowest_s) + " - waiting for the subject's response key";
}

std::string pause_text(int next_trial, int32_t trials) {
  return std::string(kPauseScreenText) + " (trial " + std::to_string(next_trial) + " of " + std::to_string(trials) +
         " next)";
}

}  // namespace vfs
