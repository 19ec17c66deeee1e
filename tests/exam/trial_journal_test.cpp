// The journal's lines: the trial line, byte for byte, for each way a trial ends (a key,
// its stamp the answer's; a time-out, no key, no stamp; Esc, no answer and nothing
// stored; a ramp trial with its steps, the last one never presented), each read back
// as written; the first line with its format, its moment on both clocks and the tables
// in force; the last line with the end's time and the duration; and a journal on a disk
// that fills: one that stays full keeps the lines before it, one that frees goes on
// after a gap that its last line names, a first line that did not fit is written before
// the next line, and a file-size limit loses only the line that crosses it.
#include "exam/trial_journal.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "exam/journal_reader.h"
#include "support/files.h"
#include "support/journal_disk.h"
#include "support/json.h"
#include "support/test_station.h"

namespace {

using testing_support::parse_json;
using testing_support::read_bytes;
using testing_support::read_lines;

// The end's time in a journal whose clock never moved from the start of 1970.
const std::string kEndAtZero = R"("clock_ns":0,"utc_time":"1970-01-01T00:00:00.000000Z","duration_ns":0)";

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
       head + R"("key":107,"key_ns":2237000000,"response_value":47,"value":0.235,"time_s":3.5,"ended":"key"})"},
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

TEST(TrialJournal, TheReadyAndPauseLinesNameTheirKeysAsTheKeyLinesDo) {
  const pc::StampedKey space{{32, false}, 5'000, false};
  const pc::StampedKey f2{{pc::scan::F2, true}, 9'000, false};
  EXPECT_EQ(vfs::journal_ready_line({1'000, space, 168}),
            R"({"ready":{"shown_ns":1000,"key":32,"key_ns":5000,"trials":168}})");
  EXPECT_EQ(
      vfs::journal_pause_line({6, 4'000, f2, true}),
      R"({"pause":{"trial":6,"start_ns":4000,"length_ns":5000,"key":0,"scan":60,"key_ns":9000,"ended":"resumed"}})");
  EXPECT_EQ(vfs::journal_pause_line({6, 4'000, {{27, false}, 4'500, false}, false}),
            R"({"pause":{"trial":6,"start_ns":4000,"length_ns":500,"key":27,"key_ns":4500,"ended":"esc"}})");
}

// The format is the first line's second member; the rest of the line is as it was, and
// after it what turns the values into physics: one moment on both clocks (the virtual
// clock's calendar is its epoch on, so a headless journal is the same every run), the
// luminance table, the test palette, the parameter block and the test settings, floats
// in their shortest form, each read back as the station held it.
TEST(TrialJournal, TheFirstLineCarriesItsFormatItsClocksAndTheTablesInForce) {
  testing_support::TestStation t;
  t.frontend.clock_ = pc::VirtualClock(1765627200);  // noon of 13 December 2025
  t.frontend.clock_.advance_to(2'500'000'123);
  vfs::Configuration& config = t.station.config;
  config.luminance[0] = {0.25f, 0.25f, 0.25f, 0.25f};
  config.luminance[63] = {0.535f, 1.0f, 61.25f, 1e-7f};
  config.test_palette[9] = pc::rgb6(21, 21, 63);
  config.params[4] = 8.25f;
  config.test_settings.interval_max_2 = 0.535f;
  const vfs::JournalMoment start = vfs::journal_moment(t.station);
  EXPECT_EQ(start.clock_ns, 2'500'000'123);
  EXPECT_EQ(start.utc_ns, 1765627202'500'000'123);
  const std::string line = vfs::journal_header_line(t.station, "RECORDS\\12130001.OP4", start);
  EXPECT_EQ(line.rfind(R"({"journal":"vfstation trials","format":1,"version":)", 0), 0u) << line;
  for (const char* part :
       {R"("calendar_seconds":1765627202,)", R"("clock_ns":2500000123,)",
        R"("utc_time":"2025-12-13T12:00:02.500000Z",)", R"("luminance":[[0.25,0.25,0.25,0.25],)",
        R"([0.535,1,61.25,1e-07]],)", R"("params":[0.2,0.6,10,30,8.25,40,)", R"("interval_max_2":0.535,)"})
    EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;

  const vfs::ExamJournal journal = vfs::read_journal(line + "\n");
  ASSERT_TRUE(journal.header) << journal.damage;
  const vfs::JournalHeader& h = *journal.header;
  EXPECT_EQ(h.format, vfs::kJournalFormat);
  EXPECT_EQ(h.record, "RECORDS\\12130001.OP4");
  EXPECT_EQ(h.clock_ns, 2'500'000'123);
  EXPECT_EQ(h.utc_time, "2025-12-13T12:00:02.500000Z");
  EXPECT_EQ(h.luminance, std::vector(config.luminance.begin(), config.luminance.end()));
  EXPECT_EQ(h.test_palette, std::vector<int64_t>(config.test_palette.begin(), config.test_palette.end()));
  EXPECT_EQ(h.params, std::vector(config.params.begin(), config.params.end()));
}

// An operator's test names its subject and eye in the first line, the age taken at the
// test's date (a birthday the next day not yet reached) and absent fields null; the
// tour's names nobody: no subject, a null eye.
TEST(TrialJournal, TheFirstLineNamesTheOperatorsSubjectAndEye) {
  testing_support::TestStation t;
  t.frontend.clock_ = pc::VirtualClock(1765627200);  // noon of 13 December 2025
  const vfs::JournalMoment start = vfs::journal_moment(t.station);
  struct Case {
    std::optional<vfs::SubjectAndEye> who;
    std::string members;
  };
  const Case cases[] = {
      {vfs::SubjectAndEye{{"P0001", "Testperson", "\xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0", "1960-12-14", "2nd visit"},
                          vfs::Eye::left},
       R"("subject":{"id":"P0001","family_name":"Testperson",)"
       "\"given_name\":\"\xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0\","
       R"("birth_date":"1960-12-14","age_years":64,"note":"2nd visit"},"eye":"left","clock_ns")"},
      {vfs::SubjectAndEye{{"P0002", {}, {}, "1960-12-13", {}}, vfs::Eye::both},
       R"("subject":{"id":"P0002","family_name":null,"given_name":null,"birth_date":"1960-12-13",)"
       R"("age_years":65,"note":null},"eye":"both","clock_ns")"},
      {vfs::SubjectAndEye{{"P0003", {}, {}, {}, {}}, vfs::Eye::right},
       R"("subject":{"id":"P0003","family_name":null,"given_name":null,"birth_date":null,)"
       R"("age_years":null,"note":null},"eye":"right","clock_ns")"},
      {std::nullopt, R"("full_length":false,"eye":null,"clock_ns")"},
  };
  for (const Case& c : cases) {
    const std::string line = vfs::journal_header_line(t.station, "R.OP4", start, c.who);
    EXPECT_NE(line.find(c.members), std::string::npos) << c.members << " in " << line;
    if (!c.who) {
      EXPECT_EQ(line.find("subject"), std::string::npos) << line;
    }
    ASSERT_TRUE(parse_json(line)) << line;
    EXPECT_TRUE(vfs::read_journal(line + "\n").header) << line;
  }
}

// The last line says when the test ended, on both clocks, and how long it took from the
// first line; a test that ran without an entry says why it left no record.
TEST(TrialJournal, TheLastLineCarriesTheEndAndTheDuration) {
  testing_support::TestStation t;
  t.frontend.clock_ = pc::VirtualClock(1765627200);
  t.frontend.clock_.advance_to(1'000'000'000);
  vfs::TrialJournal journal(pc::AppendFile::create_new(t.dir() / "J.jsonl"), "R.OP4");
  journal.test_prepared(t.station);
  t.frontend.clock_.advance_to(754'250'000'001);
  journal.test_ended(t.station, vfs::TestEnd::abandoned, 0, "", "why not");
  const auto lines = read_lines(t.dir() / "J.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1],
            R"({"end":"abandoned","values":0,"entries":0,"record":null,"why":"why not",)"
            R"("clock_ns":754250000001,"utc_time":"2025-12-13T12:12:34.250000Z","duration_ns":753250000001})");
  const vfs::ExamJournal read = vfs::read_journal(read_bytes(t.dir() / "J.jsonl"));
  ASSERT_TRUE(read.end) << read.damage;
  EXPECT_EQ(read.end->clock_ns, 754'250'000'001);
  EXPECT_EQ(read.end->utc_time, "2025-12-13T12:12:34.250000Z");
  EXPECT_EQ(read.end->duration_ns, 753'250'000'001);
  EXPECT_EQ(read.end->why, "why not");
}

// A trial report numbered `trial` that stored an entry.
vfs::TrialReport stored_trial(int trial) {
  vfs::TrialReport r = report_of(outcome_of('k', 2'237'000'000, 47), vfs::StoredEntry{0.235f, 3.5f});
  r.trial = trial;
  return r;
}

// Writes the first line, trials 1..trials and the last line through the disk table.
vfs::TrialJournal journal_of(testing_support::TestStation& t, int trials,
                             const pc::FileSyscalls& sys = journal_disk::table) {
  vfs::TrialJournal journal(pc::AppendFile::create_new(t.dir() / "J.jsonl", sys), "R.OP4");
  journal.test_prepared(t.station);
  for (int trial = 1; trial <= trials; ++trial) journal.trial_ended(t.station, stored_trial(trial));
  journal.test_ended(t.station, vfs::TestEnd::complete, 3 * trials, "R.OP4", "");
  return journal;
}

// The disk fills within trial 4's line and stays full: the file keeps the first line
// and trials 1 to 3, every later line is lost, the last one too.
TEST(TrialJournal, ADiskThatStaysFullKeepsTheLinesBeforeIt) {
  testing_support::TestStation t;
  journal_disk::reset(4);
  const vfs::TrialJournal journal = journal_of(t, 5);
  EXPECT_FALSE(journal.intact());
  EXPECT_EQ(journal.fault(), "trial 4 not written (No space left on device)");
  EXPECT_EQ(journal.loss().trials, (std::vector<int64_t>{4, 5}));
  EXPECT_TRUE(journal.loss().last_line);
  EXPECT_FALSE(journal.loss().first_line);
  EXPECT_EQ(journal.loss().why, "No space left on device");
  std::string kept = vfs::journal_header_line(t.station, "R.OP4", vfs::journal_moment(t.station)) + "\n";
  for (int trial = 1; trial <= 3; ++trial) kept += vfs::journal_trial_line(stored_trial(trial)) + "\n";
  EXPECT_EQ(read_bytes(t.dir() / "J.jsonl"), kept);

  const vfs::TrialJournal none(nullptr, "R.OP4", EACCES);
  EXPECT_FALSE(none.intact());
  EXPECT_EQ(none.fault(), "no journal file (Permission denied)");
  EXPECT_TRUE(none.loss().no_file);
}

// The disk fills within trial 3's line and frees after trial 4's: the journal goes on
// with trial 5, every line whole JSON, and its last line names trials 3 and 4 lost and
// why; a reader takes the gap that the last line names. A journal that lost nothing
// ends as it always did.
TEST(TrialJournal, ADiskThatFillsAndFreesLeavesAGapThatTheLastLineNames) {
  testing_support::TestStation t;
  journal_disk::reset(3, 2);  // the first line, trials 1 and 2; then 3 and 4 are lost
  const vfs::TrialJournal journal = journal_of(t, 6);
  EXPECT_EQ(journal.fault(), "trial 3 not written (No space left on device)");
  EXPECT_EQ(journal.loss().trials, (std::vector<int64_t>{3, 4}));
  EXPECT_FALSE(journal.loss().last_line);

  const auto lines = read_lines(t.dir() / "J.jsonl");
  ASSERT_EQ(lines.size(), 6u);
  std::vector<double> trials;
  for (const std::string& line : lines) {
    const auto json = parse_json(line);
    ASSERT_TRUE(json) << line;  // nothing glued onto a part of a line
    if (json->has("trial")) trials.push_back((*json)["trial"].number());
  }
  EXPECT_EQ(trials, (std::vector<double>{1, 2, 5, 6}));
  EXPECT_EQ(lines.back(), R"({"end":"complete","values":18,"entries":6,"record":"R.OP4","journal_lost":[3,4],)"
                          R"("journal_why":"No space left on device",)" +
                              kEndAtZero + "}");

  const vfs::ExamJournal read = vfs::read_journal(read_bytes(t.dir() / "J.jsonl"));
  EXPECT_EQ(read.damage, "");
  EXPECT_EQ(read.trials.size(), 4u);
  ASSERT_TRUE(read.end);
  EXPECT_EQ(read.end->lost, (std::vector<int64_t>{3, 4}));
  EXPECT_EQ(read.end->lost_why, "No space left on device");

  EXPECT_EQ(vfs::journal_end_line(vfs::TestEnd::complete, 18, "R.OP4", ""),
            R"({"end":"complete","values":18,"entries":6,"record":"R.OP4"})");
}

// The disk fills within the first line and frees at once: the first line is written
// before trial 1's, and nothing is lost. On a disk that stays full nothing is written,
// no line before the first.
TEST(TrialJournal, AFirstLineThatDidNotFitComesBeforeTheNextLine) {
  testing_support::TestStation t;
  journal_disk::reset(0, 1);
  const vfs::TrialJournal journal = journal_of(t, 2);
  EXPECT_TRUE(journal.intact());
  EXPECT_FALSE(journal.loss().any());
  const vfs::ExamJournal read = vfs::read_journal(read_bytes(t.dir() / "J.jsonl"));
  EXPECT_EQ(read.damage, "");
  EXPECT_TRUE(read.header);
  EXPECT_EQ(read.trials.size(), 2u);
  ASSERT_TRUE(read.end);
  EXPECT_TRUE(read.end->lost.empty());

  testing_support::TestStation full;
  journal_disk::reset(0);
  const vfs::TrialJournal none = journal_of(full, 2);
  EXPECT_EQ(none.fault(), "the first line not written (No space left on device)");
  EXPECT_TRUE(none.loss().first_line);
  EXPECT_TRUE(none.loss().last_line);
  EXPECT_EQ(none.loss().trials, (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(read_bytes(full.dir() / "J.jsonl"), "");
}

// Under a file-size limit, as the station meets it (SIGXFSZ ignored), in a child
// process: a ramp trial's long line crosses the limit and is lost, the short lines
// after it fit, and the last line names the lost trial.
TEST(TrialJournal, AFileSizeLimitLosesTheLineThatCrossesIt) {
  testing_support::TestStation t;
  vfs::TrialReport ramp = stored_trial(2);
  for (int step = 0; step < 200; ++step) ramp.outcome.ramp_steps.push_back({2'000'000'000 + step, std::nullopt});
  const std::string first = vfs::journal_header_line(t.station, "R.OP4", vfs::journal_moment(t.station)) + "\n";
  const std::string trial_1 = vfs::journal_trial_line(stored_trial(1)) + "\n";
  ASSERT_GT(vfs::journal_trial_line(ramp).size(), 4000u);
  const auto limit = static_cast<rlim_t>(first.size() + trial_1.size() + 1000);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit fsize{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &fsize) != 0) ::_exit(10);
    vfs::TrialJournal journal(pc::AppendFile::create_new(t.dir() / "J.jsonl"), "R.OP4");
    journal.test_prepared(t.station);
    journal.trial_ended(t.station, stored_trial(1));
    journal.trial_ended(t.station, ramp);
    journal.trial_ended(t.station, stored_trial(3));
    journal.test_ended(t.station, vfs::TestEnd::complete, 9, "R.OP4", "");
    ::_exit(journal.loss().trials == std::vector<int64_t>{2} && !journal.loss().last_line ? 0 : 11);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read_bytes(t.dir() / "J.jsonl"),
            first + trial_1 + vfs::journal_trial_line(stored_trial(3)) + "\n" +
                R"({"end":"complete","values":9,"entries":3,"record":"R.OP4","journal_lost":[2],)"
                R"("journal_why":"File too large",)" +
                kEndAtZero + "}" + "\n");
}

}  // namespace
