// The journal's lines: the trial line, byte for byte, for each way a trial ends (a key,
// its stamp the answer's; a time-out, no key, no stamp; Esc, no answer and nothing
// stored; a ramp trial with its steps, the last one never presented), each read back
// as written; the first line with its format; and a journal that stops at the first
// line it cannot write.
#include "exam/trial_journal.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "exam/journal_reader.h"
#include "support/files.h"
#include "support/journal_disk.h"
#include "support/test_station.h"

namespace {

using testing_support::read_bytes;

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

  // The reader gives back what each line was written from.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const vfs::ExamJournal journal = vfs::read_journal(R"({"journal":"vfstation trials"})"
                                                       "\n{\"trial\":1" +
                                                       c.line.substr(std::string(R"({"trial":4)").size()) + "\n");
    ASSERT_EQ(journal.damage, "");
    ASSERT_EQ(journal.trials.size(), 1u);
    const vfs::JournalTrial& t = journal.trials[0];
    const vfs::TrialOutcome& o = c.report.outcome;
    EXPECT_EQ(t.point, o.point);
    EXPECT_EQ(t.level, o.level);
    EXPECT_EQ(t.interval_ns, c.report.interval);
    EXPECT_EQ(t.waited_ns, c.report.waited);
    EXPECT_EQ(t.onset_ns, o.onset_presented);
    EXPECT_EQ(t.key, o.key.code);
    EXPECT_EQ(t.key_ns, o.response_stamp());
    EXPECT_EQ(t.response_value, o.response_value);
    EXPECT_EQ(t.value, c.report.stored ? std::optional(c.report.stored->value) : std::nullopt);
    EXPECT_EQ(t.time_s, c.report.stored ? std::optional(c.report.stored->time_s) : std::nullopt);
    ASSERT_EQ(t.ramp_steps.size(), o.ramp_steps.size());
    for (std::size_t i = 0; i < o.ramp_steps.size(); ++i) {
      EXPECT_EQ(t.ramp_steps[i].due_ns, o.ramp_steps[i].due);
      EXPECT_EQ(t.ramp_steps[i].presented_ns, o.ramp_steps[i].presented);
    }
  }
}

// The format is the first line's second member; the rest of the line is as it was.
TEST(TrialJournal, TheFirstLineCarriesItsFormat) {
  testing_support::TestStation t;
  const std::string line = vfs::journal_header_line(t.station, "RECORDS\\12130001.OP4");
  EXPECT_EQ(line.rfind(R"({"journal":"vfstation trials","format":1,"version":)", 0), 0u) << line;
  const vfs::ExamJournal journal = vfs::read_journal(line + "\n");
  ASSERT_TRUE(journal.header) << journal.damage;
  EXPECT_EQ(journal.header->format, vfs::kJournalFormat);
  EXPECT_EQ(journal.header->record, "RECORDS\\12130001.OP4");
}

// The disk fills within trial 4's line: the journal says so and writes nothing after
// it, though the disk would take the shorter last line; the file keeps the first line.
TEST(TrialJournal, ALineThatCannotBeWrittenEndsTheJournal) {
  testing_support::TestStation t;
  journal_disk::reset(1);
  vfs::TrialJournal journal(pc::AppendFile::create_new(t.dir() / "J.jsonl", journal_disk::table), "R.OP4");
  journal.test_prepared(t.station);
  EXPECT_TRUE(journal.intact());
  const vfs::TrialReport trial = report_of(outcome_of('k', 2'237'000'000, 47), vfs::StoredEntry{0.235f, 3.5f});
  journal.trial_ended(t.station, trial);
  vfs::TrialReport next = trial;
  next.trial = 5;
  journal.trial_ended(t.station, next);
  journal.test_ended(vfs::TestEnd::complete, 3, "R.OP4", "");
  EXPECT_FALSE(journal.intact());
  EXPECT_EQ(journal.fault(), "trial 4 not written (No space left on device)");
  EXPECT_EQ(read_bytes(t.dir() / "J.jsonl"), vfs::journal_header_line(t.station, "R.OP4") + "\n");

  const vfs::TrialJournal none(nullptr, "R.OP4", EACCES);
  EXPECT_FALSE(none.intact());
  EXPECT_EQ(none.fault(), "no journal file (Permission denied)");
}

}  // namespace
