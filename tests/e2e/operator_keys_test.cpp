// The keys of an operator's test through the headless harness: only a new press of a
// response key after the onset answers; a held key, the operator's and other keys do not;
// Esc or F10 ends the test wherever it comes, keeping the trials completed; and every key
// is in the journal with what it did. The test waits on its ready screen for the
// subject's response key, P pauses it before the next trial until a response key, and the
// operator's title shows each trial's progress. (Keys with delays longer than a reaction
// wait land in the next trial's interval.)
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run_station.h"
#include "support/test_station.h"

namespace {

using testing_support::copy_station_dir;
using testing_support::Json;
using testing_support::parse_json;
using testing_support::read_lines;
using testing_support::run_station;
using testing_support::TempDir;
namespace fs = std::filesystem;

const std::string kEpoch = "1765627200";
// Preset 6, a reaction test, chosen and started, and its ready screen left with Space.
const std::string kStart = "Right\nF3\nSpace\n";

struct KeyLine {
  int trial;
  int key;
  int scan;
  double key_ns;
  std::string did;
  bool operator==(const KeyLine&) const = default;
};

struct Journal {
  std::vector<Json> trials;
  std::vector<KeyLine> keys;
  std::optional<Json> ready;
  std::vector<Json> pauses;
  std::optional<Json> end;
};

// The lines shown the operator about the test, each cut after its first `words` words.
std::vector<std::string> progress_heads(const testing_support::StationRun& r, int words) {
  std::vector<std::string> heads;
  for (const Json& e : r.of("progress")) {
    const std::string text = e["text"].str();
    std::size_t end = 0;
    for (int w = 0; w < words && end != std::string::npos; ++w) end = text.find(' ', end + (w > 0 ? 1 : 0));
    heads.push_back(text.substr(0, end));
  }
  return heads;
}

struct OperatorKeys : ::testing::Test {
  TempDir dir;
  fs::path station = dir.path() / "st";
  void SetUp() override { copy_station_dir(station); }

  // The one journal of the run, by kind of line.
  Journal journal() {
    Journal j;
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(station / "RECORDS"))
      if (e.path().extension() == ".jsonl") found.push_back(e.path());
    EXPECT_EQ(found.size(), 1u);
    if (found.empty()) return j;
    for (const std::string& text : read_lines(found[0])) {
      const auto line = parse_json(text);
      EXPECT_TRUE(line) << text;
      if (!line) continue;
      if (line->has("trial")) j.trials.push_back(*line);
      if (line->has("end")) j.end = *line;
      if (line->has("ready")) j.ready = (*line)["ready"];
      if (line->has("pause")) j.pauses.push_back((*line)["pause"]);
      if (line->has("key_event")) {
        const Json& k = (*line)["key_event"];
        j.keys.push_back({static_cast<int>(k["trial"].number()), static_cast<int>(k["key"].number()),
                          k.has("scan") ? static_cast<int>(k["scan"].number()) : 0, k["key_ns"].number(),
                          k["did"].str()});
      }
    }
    return j;
  }
};

TEST_F(OperatorKeys, AHeldKeyAnswersNoStimulus) {
  // Trials 1 and 2 time out; Space goes down in trial 3's interval, repeats after its
  // onset and on through trial 4's interval and onset; trials 3 and 4 time out. Trial 5
  // is answered by a new press.
  auto r = run_station(station,
                       kStart +
                           "timeout\n"
                           "Space @1.5s\n"         // trial 3's interval
                           "repeat:Space @50ms\n"  // after trial 3's onset
                           "repeat:Space @1.6s\n"  // trial 4's interval
                           "repeat:Space @30ms\n"  // after trial 4's onset
                           "timeout\n"
                           "Space @200ms\n"
                           "Esc\n",
                       {"--operator", "--subject", "P0001", "--eye", "right", "--epoch", kEpoch});
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const Journal j = journal();
  ASSERT_EQ(j.trials.size(), 6u);
  std::vector<std::string> ended;
  for (const Json& t : j.trials) ended.push_back(t["ended"].str());
  EXPECT_EQ(ended, (std::vector<std::string>{"timeout", "timeout", "timeout", "timeout", "key", "esc"}));
  EXPECT_EQ(j.trials[4]["response_value"].number(), 40);  // 200 ms in 1/200 s
  std::vector<std::pair<int, std::string>> did;
  for (const KeyLine& k : j.keys) did.emplace_back(k.trial, k.did);
  EXPECT_EQ(did, (std::vector<std::pair<int, std::string>>{{3, "before_onset"},
                                                           {3, "held_at_onset"},
                                                           {4, "auto_repeat"},
                                                           {4, "held_at_onset"},
                                                           {5, "answered"},
                                                           {6, "operator"}}));
  // Each stamp lies on its side of its trial's onset.
  for (const KeyLine& k : j.keys) {
    const double onset = j.trials.at(static_cast<std::size_t>(k.trial - 1))["onset_ns"].number();
    const bool early = k.did == "before_onset" || k.did == "auto_repeat";
    EXPECT_EQ(k.key_ns < onset, early) << k.trial << " " << k.did;
  }
}

TEST_F(OperatorKeys, OnlyResponseKeysAnswerAndF10EndsTheTestKeepingItsTrials) {
  // Trial 1: Enter, Up, F1, Ctrl+C, Tab and F3 are no answer, q is; trial 2: the
  // configured key F2 answers; trial 3: F10 ends the test.
  auto r =
      run_station(station,
                  kStart +
                      "Enter @10ms\nUp @10ms\nF1 @10ms\nctrl+C @10ms\nTab @10ms\nF3 @10ms\nq @10ms\n"
                      "F2 @20ms\n"
                      "F10 @30ms\n",
                  {"--operator", "--subject", "P0001", "--eye", "right", "--epoch", kEpoch, "--response-key", "F2"});
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const Journal j = journal();
  ASSERT_EQ(j.trials.size(), 3u);
  EXPECT_EQ(j.trials[0]["key"].number(), 'q');
  EXPECT_EQ(j.trials[0]["response_value"].number(), 14);  // seven keys 10 ms apart
  EXPECT_EQ(j.trials[1]["key"].number(), pc::scan::F2);
  EXPECT_EQ(j.trials[1]["ended"].str(), "key");
  EXPECT_EQ(j.trials[2]["ended"].str(), "esc");
  EXPECT_TRUE(j.trials[2]["value"].is_null());
  std::vector<std::string> did;
  for (const KeyLine& k : j.keys) did.push_back(k.did);
  EXPECT_EQ(did, (std::vector<std::string>{"ignored", "ignored", "ignored", "ignored", "ignored", "ignored", "answered",
                                           "answered", "operator"}));
  EXPECT_EQ(j.keys.at(1), (KeyLine{1, 0, pc::scan::Up, j.keys.at(1).key_ns, "ignored"}));
  ASSERT_TRUE(j.end);
  EXPECT_EQ((*j.end)["end"].str(), "abandoned");
  EXPECT_EQ((*j.end)["entries"].number(), 2);
}

TEST_F(OperatorKeys, EscBeforeAStimulusEndsTheTestKeepingTheTrialsCompleted) {
  // Trials 1 and 2 time out; Esc comes in trial 3's interval, before its stimulus.
  auto r = run_station(station, kStart + "timeout\nEsc @1.6s\n",
                       {"--operator", "--subject", "P0001", "--eye", "right", "--epoch", kEpoch});
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const Journal j = journal();
  ASSERT_EQ(j.trials.size(), 2u);
  ASSERT_EQ(j.keys.size(), 1u);
  EXPECT_EQ(j.keys[0].trial, 3);
  EXPECT_EQ(j.keys[0].key, 27);
  EXPECT_EQ(j.keys[0].did, "operator");
  ASSERT_TRUE(j.end);
  EXPECT_EQ((*j.end)["end"].str(), "abandoned");
  EXPECT_EQ((*j.end)["entries"].number(), 2);
}

TEST_F(OperatorKeys, NoStimulusComesBeforeTheSubjectGoesOnFromTheReadyScreen) {
  // On the ready screen F1, a repeat and P go on from nothing; Space two seconds later
  // does. Trial 1 is answered, Esc ends trial 2.
  auto r = run_station(station, "Right\nF3\nF1\nrepeat:Space\nP\nSpace @2s\nSpace @200ms\nEsc\n",
                       {"--operator", "--subject", "P0001", "--eye", "right", "--epoch", kEpoch});
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const Journal j = journal();
  ASSERT_TRUE(j.ready);
  EXPECT_EQ((*j.ready)["key"].number(), 32);
  EXPECT_EQ((*j.ready)["trials"].number(), 168);
  const double went_on = (*j.ready)["key_ns"].number();
  EXPECT_EQ(went_on - (*j.ready)["shown_ns"].number(), 2e9);  // the keys before Space went on from nothing
  ASSERT_EQ(j.trials.size(), 2u);
  EXPECT_GT(j.trials[0]["onset_ns"].number(), went_on);
  EXPECT_EQ(j.trials[0]["response_value"].number(), 40);  // 200 ms in 1/200 s
  // Keys on the ready screen belong to no trial: the key lines are the trials' own.
  std::vector<std::string> did;
  for (const KeyLine& k : j.keys) did.push_back(k.did);
  EXPECT_EQ(did, (std::vector<std::string>{"answered", "operator"}));
  // The operator's title: the ready screen, each trial once, then the host's own again.
  EXPECT_EQ(progress_heads(r, 4),
            (std::vector<std::string>{"Ready screen: 168 trials,", "Trial 1 of 168", "Trial 2 of 168", ""}));
}

TEST_F(OperatorKeys, PPausesBeforeTheNextTrialUntilAResponseKeyAndNeverAnswers) {
  // P in trial 1's response wait, which then times out; in the pause Enter and a repeat
  // go on from nothing, Space 3.1 s after the pause began does; trial 2 is answered and
  // Esc ends trial 3.
  auto r = run_station(station,
                       kStart +
                           "P @100ms\ntimeout\n"
                           "Enter @1s\nrepeat:Space @100ms\nSpace @2s\n"
                           "Space @200ms\nEsc\n",
                       {"--operator", "--subject", "P0001", "--eye", "right", "--epoch", kEpoch});
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const Journal j = journal();
  ASSERT_EQ(j.trials.size(), 3u);
  EXPECT_EQ(j.trials[0]["ended"].str(), "timeout");  // P is no answer
  EXPECT_EQ(j.trials[1]["ended"].str(), "key");
  ASSERT_EQ(j.keys.size(), 3u);
  EXPECT_EQ(j.keys[0], (KeyLine{1, 'P', 0, j.keys[0].key_ns, "pause"}));
  ASSERT_EQ(j.pauses.size(), 1u);
  const Json& pause = j.pauses[0];
  EXPECT_EQ(pause["trial"].number(), 2);
  EXPECT_EQ(pause["ended"].str(), "resumed");
  EXPECT_EQ(pause["key"].number(), 32);
  EXPECT_EQ(pause["length_ns"].number(), 3.1e9);
  EXPECT_EQ(pause["start_ns"].number() + pause["length_ns"].number(), pause["key_ns"].number());
  // The current trial finished before the pause, the next began after it.
  EXPECT_GT(pause["start_ns"].number(), j.trials[0]["onset_ns"].number());
  EXPECT_GT(j.trials[1]["onset_ns"].number(), pause["key_ns"].number());
  ASSERT_TRUE(j.end);
  EXPECT_EQ((*j.end)["end"].str(), "abandoned");
  EXPECT_EQ((*j.end)["entries"].number(), 2);
  EXPECT_EQ(progress_heads(r, 4),
            (std::vector<std::string>{"Ready screen: 168 trials,", "Trial 1 of 168", "Paused - press a",
                                      "Trial 2 of 168", "Trial 3 of 168", ""}));
  // The pause shows the operator which trial comes next.
  EXPECT_NE(r.of("progress")[2]["text"].str().find("press a response key to go on (trial 2 of 168 next)"),
            std::string::npos);
}

TEST_F(OperatorKeys, EscInAPauseEndsTheTestKeepingItsTrials) {
  auto r = run_station(station, kStart + "Space @100ms\nP @100ms\ntimeout\nEsc @1s\n",
                       {"--operator", "--subject", "P0001", "--eye", "right", "--epoch", kEpoch});
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const Journal j = journal();
  ASSERT_EQ(j.trials.size(), 2u);
  ASSERT_EQ(j.pauses.size(), 1u);
  EXPECT_EQ(j.pauses[0]["trial"].number(), 3);
  EXPECT_EQ(j.pauses[0]["ended"].str(), "esc");
  EXPECT_EQ(j.pauses[0]["length_ns"].number(), 1e9);
  ASSERT_TRUE(j.end);
  EXPECT_EQ((*j.end)["end"].str(), "abandoned");
  EXPECT_EQ((*j.end)["entries"].number(), 2);
  EXPECT_EQ(j.trials[0]["ended"].str(), "key");
}

}  // namespace
