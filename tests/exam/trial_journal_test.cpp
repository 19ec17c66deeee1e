// The journal's trial line, byte for byte, for each way a trial ends: a key (its stamp
// is the answer's), a time-out (no key, no stamp), Esc (no answer and nothing stored),
// and a ramp trial with its steps (the last one never presented).
#include "exam/trial_journal.h"

#include <gtest/gtest.h>

namespace {

vfs::TrialReport report_of(vfs::TrialOutcome outcome, std::optional<vfs::StoredEntry> stored) {
  vfs::TrialReport r;
  r.trial = 4;
  r.interval = 1'250'000'000;
  r.waited = 1'263'000'001;
  r.outcome = std::move(outcome);
  r.stored = stored;
  return r;
}

vfs::TrialOutcome outcome_of(vfs::KeyCode key, std::optional<pc::Nanos> stamp, std::optional<int32_t> value) {
  vfs::TrialOutcome o;
  o.point = 17;
  o.level = 2;
  o.key = {key, stamp};
  o.response_value = value;
  o.onset_presented = 2'000'000'000;
  return o;
}

TEST(TrialJournal, TheTrialLineForEachEnding) {
  vfs::TrialOutcome ramp = outcome_of(' ', 2'400'000'000, 12);
  ramp.ramp_steps = {{2'100'000'000, 2'103'000'000}, {2'300'000'000, std::nullopt}};
  struct Case {
    const char* name;
    vfs::TrialReport report;
    std::string line;
  };
  const std::string head =
      R"({"trial":4,"point":17,"level":2,"interval_ns":1250000000,"waited_ns":1263000001,"onset_ns":2000000000,)";
  const Case cases[] = {
      {"key", report_of(outcome_of('k', 2'237'000'000, 47), vfs::StoredEntry{0.235f, 3.5f}),
       head + R"("key":107,"key_ns":2237000000,"response_value":47,"value":0.234999999,"time_s":3.5,"ended":"key"})"},
      {"time-out", report_of(outcome_of(vfs::KEY_TIMEOUT, std::nullopt, 300), vfs::StoredEntry{1.5f, 4.0f}),
       head + R"("key":0,"key_ns":null,"response_value":300,"value":1.5,"time_s":4,"ended":"timeout"})"},
      {"Esc", report_of(outcome_of(vfs::KEY_ESC, 2'100'000'000, std::nullopt), std::nullopt),
       head + R"("key":1,"key_ns":null,"response_value":null,"value":null,"time_s":null,"ended":"esc"})"},
      {"ramp", report_of(ramp, vfs::StoredEntry{12.0f, 5.25f}),
       head + R"("ramp_steps":[{"due_ns":2100000000,"presented_ns":2103000000},)" +
           R"({"due_ns":2300000000,"presented_ns":null}],"key":32,"key_ns":2400000000,"response_value":12,)" +
           R"("value":12,"time_s":5.25,"ended":"key"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(vfs::journal_trial_line(c.report), c.line) << c.name;
}

}  // namespace
