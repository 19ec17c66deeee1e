// What a key does in an operator's test: the response keys answer only as a new press at
// or after the onset; Esc, F10 and the pause key P are the operator's; every other key
// is ignored. Where the test waits for the subject to go on, a new press of a response
// key goes on.
#include "stimulus/response_keys.h"

#include <gtest/gtest.h>

namespace {

using vfs::KeyDid;

// Stamps one nanosecond either side of 1000 test the boundary. A press exactly at the onset
// answers.
constexpr pc::Nanos kOnset = 1000;
// The flag marks a scan code. Space is a plain byte here.
const pc::PcKey kSpace{' ', false};

TEST(ResponseKeys, EachKeyIsJudgedByWhatItIsAndWhenItCame) {
  struct Case {
    const char* what;
    pc::PcKey key;
    pc::Nanos stamp;
    bool repeat;
    std::optional<pc::Nanos> onset;
    KeyDid did;
  };
  // A repeat before the onset, or with no onset yet, is auto_repeat. A repeat after the onset is
  // held_at_onset, not an answer. Esc, F10 and P are judged before timing, and a repeated p still
  // pauses. Byte 'p' with the scan flag set is a scan code and is ignored.
  const Case cases[] = {
      {"space after onset", kSpace, kOnset + 1, false, kOnset, KeyDid::answered},
      {"space at onset", kSpace, kOnset, false, kOnset, KeyDid::answered},
      {"a letter", {'q', false}, kOnset + 1, false, kOnset, KeyDid::answered},
      {"a Cyrillic letter", {0xE4, false}, kOnset + 1, false, kOnset, KeyDid::answered},
      {"space before onset", kSpace, kOnset - 1, false, kOnset, KeyDid::before_onset},
      {"space with no onset yet", kSpace, kOnset + 1, false, std::nullopt, KeyDid::before_onset},
      {"a repeat before onset", kSpace, kOnset - 1, true, kOnset, KeyDid::auto_repeat},
      {"a repeat in the interval", kSpace, kOnset, true, std::nullopt, KeyDid::auto_repeat},
      {"a repeat after onset", kSpace, kOnset + 1, true, kOnset, KeyDid::held_at_onset},
      {"Esc", {27, false}, kOnset + 1, false, kOnset, KeyDid::operator_key},
      {"Esc in the interval", {27, false}, 1, false, std::nullopt, KeyDid::operator_key},
      {"F10", {pc::scan::F10, true}, kOnset + 1, false, kOnset, KeyDid::operator_key},
      {"P after onset", {'P', false}, kOnset + 1, false, kOnset, KeyDid::pause},
      {"p in the interval", {'p', false}, 1, false, std::nullopt, KeyDid::pause},
      {"a repeat of p", {'p', false}, kOnset + 1, true, kOnset, KeyDid::pause},
      {"F1's scan code like p's byte", {'p', true}, kOnset + 1, false, kOnset, KeyDid::ignored},
      {"Enter", {13, false}, kOnset + 1, false, kOnset, KeyDid::ignored},
      {"Up", {pc::scan::Up, true}, kOnset + 1, false, kOnset, KeyDid::ignored},
      {"F1", {pc::scan::F1, true}, kOnset + 1, false, kOnset, KeyDid::ignored},
      {"Ctrl+C", {3, false}, kOnset + 1, false, kOnset, KeyDid::ignored},
      {"Backspace", {8, false}, kOnset + 1, false, kOnset, KeyDid::ignored},
      {"Del's byte", {127, false}, kOnset + 1, false, kOnset, KeyDid::ignored},
      {"a scan code like a letter's byte", {'A', true}, kOnset + 1, false, kOnset, KeyDid::ignored},
  };
  // With no configured key, Space and letters answer, including byte 0xE4. Enter, Backspace,
  // control bytes and 127 are ignored.
  for (const Case& c : cases)
    EXPECT_EQ(vfs::judge_key({c.key, c.stamp, c.repeat}, c.onset, std::nullopt), c.did) << c.what;
}

TEST(ResponseKeys, AConfiguredKeyAnswersButNeverTakesTheOperatorsKeys) {
  // F2 as a scan code answers only when it is the configured key.
  const pc::PcKey button{pc::scan::F2, true};
  EXPECT_EQ(vfs::judge_key({button, kOnset + 1, false}, kOnset, button), KeyDid::answered);
  EXPECT_EQ(vfs::judge_key({button, kOnset - 1, false}, kOnset, button), KeyDid::before_onset);
  EXPECT_EQ(vfs::judge_key({button, kOnset + 1, false}, kOnset, std::nullopt), KeyDid::ignored);
  // A configured Enter answers even though Enter is ignored by default.
  EXPECT_EQ(vfs::judge_key({{13, false}, kOnset + 1, false}, kOnset, pc::PcKey{13, false}), KeyDid::answered);
  const pc::PcKey esc{27, false};
  // Configuring Esc or p leaves them the operator key and pause.
  EXPECT_EQ(vfs::judge_key({esc, kOnset + 1, false}, kOnset, esc), KeyDid::operator_key);
  const pc::PcKey p{'p', false};
  EXPECT_EQ(vfs::judge_key({p, kOnset + 1, false}, kOnset, p), KeyDid::pause);
}

TEST(ResponseKeys, OnlyANewPressOfAResponseKeyGoesOnAndTheOperatorsKeysEndTheTest) {
  using vfs::GoOnDid;
  const pc::PcKey button{pc::scan::F2, true};
  struct Case {
    const char* what;
    pc::PcKey key;
    bool repeat;
    GoOnDid did;
  };
  const Case cases[] = {
      {"Space", kSpace, false, GoOnDid::go_on},
      {"a letter", {'q', false}, false, GoOnDid::go_on},
      {"the configured key", button, false, GoOnDid::go_on},
      {"a repeat of Space", kSpace, true, GoOnDid::ignored},
      {"P", {'P', false}, false, GoOnDid::ignored},
      {"Enter", {13, false}, false, GoOnDid::ignored},
      {"F1", {pc::scan::F1, true}, false, GoOnDid::ignored},
      {"Esc", {27, false}, false, GoOnDid::operator_key},
      {"F10", {pc::scan::F10, true}, true, GoOnDid::operator_key},
  };
  // The stamp 5 plays no part, since going on has no onset. Repeats and P do not go on, and F10
  // ends the test even as a repeat.
  for (const Case& c : cases) EXPECT_EQ(vfs::judge_go_on_key({c.key, 5, c.repeat}, button), c.did) << c.what;
}

}  // namespace
