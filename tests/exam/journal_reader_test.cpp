// Reading a journal back: a whole one into its first line, trials and last line; and
// each way one can be less than whole, which the reader reports instead of failing: no
// last line, a last line cut short, a damaged line (the lines before it kept), a trial
// out of turn, a line after the last, no journal at all, a newer format. A journal from
// before the format member reads as format 0; one of today's form reads as an older one,
// with what it adds. Trials skipped are lines lost where the last line names them (or,
// at recovery, where there is no last line to name them).
#include "exam/journal_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_station.h"

namespace {

// The first line of a format 1 journal. Later tests build variants by dropping its last character,
// the closing brace, and appending members, so that brace must stay its final character.
const std::string kHeader =
    R"({"journal":"vfstation trials","format":1,"version":"0.1.0","record":"RECORDS\\12130001.OP4","preset":6,)"
    R"("test_mode":1,"levels":1,"points":56,"seed":21824,"calendar_seconds":1765627200,)"
    R"("calendar_time":"2025-12-13T12:00:00+0000","frontend":"headless","presentations":1,"full_length":true})";
// A trial answered by a key. key_ns less onset_ns is 1802836600 − 1592836600 = 210000000, the
// reaction the whole-journal test expects. Its value 0.209999993 is 0.21f written with nine
// digits, so the two compare equal.
const std::string kKeyTrial =
    R"({"trial":1,"point":45,"level":0,"interval_ns":1552000046,"waited_ns":1592836600,"onset_ns":1592836600,)"
    R"("key":32,"key_ns":1802836600,"response_value":42,"value":0.209999993,"time_s":1.75761282,"ended":"key"})";
// Trial 2, ended by Esc. Its value and times are null, so it counts as a trial but stores no
// entry.
const std::string kEscTrial =
    R"({"trial":2,"point":48,"level":0,"interval_ns":1,"waited_ns":2,"onset_ns":3,"key":1,"key_ns":null,)"
    R"("response_value":null,"value":null,"time_s":null,"ended":"esc"})";
// These three lines are of kinds other than trial and end, and an operator's test writes them
// between trials. The whole-journal test shows they are read without adding trials or damage,
// unlike an unknown kind such as {"note":1}.
const std::string kKeyLine = R"({"key_event":{"trial":2,"key":0,"scan":68,"key_ns":4,"did":"operator"}})";
const std::string kReadyLine = R"({"ready":{"shown_ns":0,"key":32,"key_ns":5,"trials":56}})";
const std::string kPauseLine =
    R"({"pause":{"trial":2,"start_ns":6,"length_ns":7,"key":32,"key_ns":13,"ended":"resumed"}})";
// An abandoned test whose record was still saved, named in the end's record member.
const std::string kEnd = R"({"end":"abandoned","values":3,"entries":1,"record":"RECORDS\\12130001.OP4"})";

// Ends every line with a newline, the last one included. Cases that need an unterminated last line
// append it after the call.
std::string lines(std::initializer_list<std::string> each) {
  std::string text;
  for (const std::string& line : each) text += line + "\n";
  return text;
}

TEST(JournalReader, AWholeJournal) {
  // An operator's test journals its ready screen, its keys and its pauses between the
  // trials.
  const vfs::ExamJournal j =
      vfs::read_journal(lines({kHeader, kReadyLine, kKeyTrial, kKeyLine, kPauseLine, kEscTrial, kKeyLine, kEnd}));
  EXPECT_EQ(j.damage, "");
  EXPECT_FALSE(j.cut_short);
  ASSERT_TRUE(j.header);
  EXPECT_EQ(j.header->format, 1);
  EXPECT_EQ(j.header->record, "RECORDS\\12130001.OP4");
  EXPECT_EQ(j.header->preset, 6);
  EXPECT_EQ(j.header->calendar_time, "2025-12-13T12:00:00+0000");
  EXPECT_EQ(j.header->full_length, true);
  ASSERT_EQ(j.trials.size(), 2u);
  // Only the key trial has a reaction. The Esc trial gives nullopt for both reaction and value.
  EXPECT_EQ(j.trials[0].reaction_ns(), 210'000'000);
  EXPECT_EQ(j.trials[0].value, 0.21f);
  EXPECT_EQ(j.trials[1].reaction_ns(), std::nullopt);  // Esc is no answer
  EXPECT_EQ(j.trials[1].value, std::nullopt);
  // entry_trials points into trials and keeps only those that stored a value. The Esc trial is
  // left out, so the one pointer is &j.trials[0].
  ASSERT_EQ(j.entry_trials().size(), 1u);
  EXPECT_EQ(j.entry_trials()[0], &j.trials[0]);
  ASSERT_TRUE(j.end);
  EXPECT_EQ(j.end->end, "abandoned");
  EXPECT_EQ(j.end->record, "RECORDS\\12130001.OP4");

  // An end line without a saved record: a null record reads as nullopt, and the why member is
  // kept.
  const vfs::ExamJournal unsaved =
      vfs::read_journal(lines({kHeader, R"({"end":"stopped","values":0,"entries":0,"record":null,"why":"x"})"}));
  ASSERT_TRUE(unsaved.end) << unsaved.damage;
  EXPECT_EQ(unsaved.end->record, std::nullopt);
  EXPECT_EQ(unsaved.end->why, "x");
}

// A journal of today's form (floats in their shortest form; the clocks and the tables in
// its first line; the end's time in its last) reads as the older one (kHeader, kKeyTrial,
// kEnd, floats of nine digits) does, with what it adds; the older one reads those as
// nothing.
TEST(JournalReader, TodaysJournalAndAnOlderOneReadAlike) {
  // Drops kHeader's closing brace and appends today's members: clocks, luminance rows of four,
  // palette, params and settings. The appended text ends with a new brace.
  const std::string header =
      kHeader.substr(0, kHeader.size() - 1) +
      R"(,"clock_ns":1000000000,"utc_time":"2025-12-13T12:00:01.000000Z",)"
      R"("luminance":[[0.25,0.25,0.25,0.25],[0.251,0.253,0.258,0.262]],"test_palette":[0,2752512],)"
      R"("params":[0.2,0.6,10],"test_settings":{"interval_max_1":2},"key_timeout_factor":0.091})";
  std::string trial = kKeyTrial;
  // Swaps each nine-digit float for its shortest spelling. Both parse to the same float, which the
  // equality checks below rely on.
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"0.209999993", "0.21"}, {"1.75761282", "1.7576128"}})
    trial.replace(trial.find(from), from.size(), to);
  // The same trick on the end line: clock, UTC time and duration are appended before a new brace.
  const std::string end =
      kEnd.substr(0, kEnd.size() - 1) +
      R"(,"clock_ns":5000000001,"utc_time":"2025-12-13T12:00:05.000000Z","duration_ns":4000000001})";
  const vfs::ExamJournal today = vfs::read_journal(lines({header, trial, end}));
  const vfs::ExamJournal older = vfs::read_journal(lines({kHeader, kKeyTrial, kEnd}));
  // Both forms must read whole, with first line, end and one trial, before their fields are
  // compared.
  for (const vfs::ExamJournal* j : {&today, &older}) {
    ASSERT_EQ(j->damage, "");
    ASSERT_TRUE(j->header);
    ASSERT_TRUE(j->end);
    ASSERT_EQ(j->trials.size(), 1u);
  }
  EXPECT_EQ(today.trials[0].value, older.trials[0].value);
  EXPECT_EQ(today.trials[0].time_s, older.trials[0].time_s);
  EXPECT_EQ(today.header->format, older.header->format);
  EXPECT_EQ(today.header->calendar_time, older.header->calendar_time);

  EXPECT_EQ(today.header->clock_ns, 1'000'000'000);
  EXPECT_EQ(today.header->utc_time, "2025-12-13T12:00:01.000000Z");
  EXPECT_EQ(today.header->luminance,
            (std::vector<std::array<float, 4>>{{0.25f, 0.25f, 0.25f, 0.25f}, {0.251f, 0.253f, 0.258f, 0.262f}}));
  EXPECT_EQ(today.header->test_palette, (std::vector<int64_t>{0, 2752512}));
  EXPECT_EQ(today.header->params, (std::vector<float>{0.2f, 0.6f, 10.0f}));
  EXPECT_EQ(today.end->utc_time, "2025-12-13T12:00:05.000000Z");
  EXPECT_EQ(today.end->duration_ns, 4'000'000'001);

  // The older journal lacks these members. They read as nullopt or empty, not as damage.
  EXPECT_EQ(older.header->clock_ns, std::nullopt);
  EXPECT_EQ(older.header->utc_time, "");
  EXPECT_TRUE(older.header->luminance.empty());
  EXPECT_EQ(older.end->clock_ns, std::nullopt);
  EXPECT_EQ(older.end->duration_ns, std::nullopt);

  // A table of another shape is damage like any member of the wrong kind.
  std::string ragged = header;
  // 21 is the length of the first luminance row. Replacing it leaves a row of two numbers, which
  // fails the four-number shape.
  ragged.replace(ragged.find("[0.25,0.25,0.25,0.25]"), 21, "[0.25,0.25]");
  EXPECT_EQ(vfs::read_journal(lines({ragged})).damage, "line 1: \"luminance\" is no table of numbers");
}

TEST(JournalReader, WhatIsLessThanWholeIsReportedAndTheRestRead) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t trials;
    bool header;
    bool end;
    bool cut_short;
    std::string damage;
  };
  // Has no format member. It still takes trials and an end, and reads as format 0, as checked
  // after the loop.
  const std::string old_header = R"({"journal":"vfstation trials","version":"0.1.0","record":"R"})";
  // Each case gives the trials that survive, whether the first and last lines were read, whether
  // the text ended mid-line, and the damage. A damaged line stops reading: the trials before it
  // stay, and the end after it is not read. An unterminated fragment that does not parse is
  // cut_short rather than damage, while a complete unterminated end line is read.
  const Case cases[] = {
      {"no last line", lines({kHeader, kKeyTrial}), 1, true, false, false, ""},
      {"a last line cut", lines({kHeader, kKeyTrial}) + kEscTrial.substr(0, 40), 1, true, false, true, ""},
      {"the first line cut", kHeader.substr(0, 30), 0, false, false, true, ""},
      {"a last line without its line end", lines({kHeader, kKeyTrial}) + kEnd, 1, true, true, false, ""},
      {"a damaged line", lines({kHeader, kKeyTrial, "{\"trial\":2,", kEnd}), 1, true, false, false,
       "line 3: not JSON: expected a member name at byte 11"},
      {"a trial out of turn", lines({kHeader, kEscTrial}), 0, true, false, false, "line 2: trial 2 where 1 was due"},
      {"a line after the last", lines({kHeader, kEnd, kKeyTrial}), 0, true, true, false,
       "line 3: a line after the last"},
      {"a member of another kind", lines({kHeader, R"({"trial":1,"point":"7","level":0,"ended":"key"})"}), 0, true,
       false, false, "line 2: \"point\" is no integer"},
      {"a trial without its point", lines({kHeader, R"({"trial":1,"level":0,"ended":"key"})"}), 0, true, false, false,
       "line 2: no \"point\""},
      {"a line of neither kind", lines({kHeader, R"({"note":1})"}), 0, true, false, false,
       "line 2: neither a trial nor the last line"},
      {"no journal", lines({kKeyTrial}), 0, false, false, false, "line 1: not the first line of a trial journal"},
      {"empty", "", 0, false, false, false, "no first line"},
      {"a newer format", lines({R"({"journal":"vfstation trials","format":2})", kKeyTrial}), 0, false, false, false,
       "line 1: format 2 is newer than this reader's (1)"},
      {"before the format member", lines({old_header, kKeyTrial, kEnd}), 1, true, true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const vfs::ExamJournal j = vfs::read_journal(c.text);
    EXPECT_EQ(j.trials.size(), c.trials);
    EXPECT_EQ(j.header.has_value(), c.header);
    EXPECT_EQ(j.end.has_value(), c.end);
    EXPECT_EQ(j.cut_short, c.cut_short);
    EXPECT_EQ(j.damage, c.damage);
  }
  // Reads old_header alone to show that a missing format member gives format 0.
  EXPECT_EQ(vfs::read_journal(lines({old_header})).header->format, 0);
}

TEST(JournalReader, TrialsSkippedAreLinesLostWhereTheLastLineNamesThem) {
  // Trials that differ only in their number, all at point 45, level 0, with a value and a time.
  auto trial = [](int n) {
    return R"({"trial":)" + std::to_string(n) + R"(,"point":45,"level":0,"value":1,"time_s":2,"ended":"key"})";
  };
  // An end line that names trial 2 as lost, with the reason the journal gave.
  const std::string lost_2 =
      R"({"end":"complete","values":6,"entries":2,"record":"R","journal_lost":[2],"journal_why":"No space"})";
  const std::string lost_none = R"({"end":"complete","values":6,"entries":2,"record":"R"})";
  struct Case {
    const char* name;
    std::string text;
    vfs::TrialGaps gaps;
    std::vector<int64_t> trials;
    bool end;
    std::string damage;
  };
  // With TrialGaps::named, a jump in trial numbers passes only when the end line names exactly the
  // numbers jumped. The end is read after the trials, and a jump it does not cover is damage at
  // the jumping line. With TrialGaps::taken, any forward jump passes, even with no end, but a
  // number going backwards is damage. The due number is one past the last trial read, so after
  // trial 2, trial 3 is due.
  const Case cases[] = {
      {"named lost", lines({kHeader, trial(1), trial(3), lost_2}), vfs::TrialGaps::named, {1, 3}, true, ""},
      {"not named",
       lines({kHeader, trial(1), trial(3), lost_none}),
       vfs::TrialGaps::named,
       {1},
       false,
       "line 3: trial 3 where 2 was due"},
      {"another named",
       lines({kHeader, trial(1), trial(4), lost_2}),
       vfs::TrialGaps::named,
       {1},
       false,
       "line 3: trial 4 where 2 was due"},
      {"no last line",
       lines({kHeader, trial(1), trial(3)}),
       vfs::TrialGaps::named,
       {1},
       false,
       "line 3: trial 3 where 2 was due"},
      {"no last line, taken",
       lines({kHeader, trial(1), trial(3)}) + trial(4).substr(0, 9),
       vfs::TrialGaps::taken,
       {1, 3},
       false,
       ""},
      {"backwards, taken",
       lines({kHeader, trial(2), trial(1)}),
       vfs::TrialGaps::taken,
       {2},
       false,
       "line 3: trial 1 where 3 was due"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const vfs::ExamJournal j = vfs::read_journal(c.text, c.gaps);
    std::vector<int64_t> trials;
    for (const vfs::JournalTrial& t : j.trials) trials.push_back(t.trial);
    EXPECT_EQ(trials, c.trials);
    EXPECT_EQ(j.end.has_value(), c.end);
    EXPECT_EQ(j.damage, c.damage);
  }
  const vfs::ExamJournal named =
      vfs::read_journal(lines({kHeader, trial(1), trial(3), trial(6), lost_2}), vfs::TrialGaps::taken);
  EXPECT_EQ(named.skipped_trials(), (std::vector<int64_t>{2, 4, 5}));
  ASSERT_TRUE(named.end);
  EXPECT_EQ(named.end->lost, (std::vector<int64_t>{2}));
  EXPECT_EQ(named.end->lost_why, "No space");
}

// An operator's test names its subject and eye in its first line; the tour's names no
// one (an older journal neither). A subject of the wrong shape is damage, as any member.
TEST(JournalReader, TheSubjectAndTheEye) {
  // The subject is a nested object. Null given_name and note read as nullopt, and age_years reads
  // as an integer.
  const std::string with_subject = kHeader.substr(0, kHeader.size() - 1) +
                                   R"(,"subject":{"id":"T-0001","family_name":"Doe","given_name":null,)"
                                   R"("birth_date":"1960-05-01","age_years":65,"note":null},"eye":"left"})";
  const vfs::ExamJournal j = vfs::read_journal(lines({with_subject, kEnd}));
  ASSERT_TRUE(j.header) << j.damage;
  ASSERT_TRUE(j.header->subject);
  EXPECT_EQ(j.header->subject->id, "T-0001");
  EXPECT_EQ(j.header->subject->family_name, "Doe");
  EXPECT_EQ(j.header->subject->given_name, std::nullopt);
  EXPECT_EQ(j.header->subject->birth_date, "1960-05-01");
  EXPECT_EQ(j.header->subject->age_years, 65);
  EXPECT_EQ(j.header->subject->note, std::nullopt);
  EXPECT_EQ(j.header->eye, "left");

  // The tour's header sets eye to null and has no subject, and kHeader has neither member. Both
  // read with no subject and no eye.
  const std::string tour = kHeader.substr(0, kHeader.size() - 1) + R"(,"eye":null})";
  for (const std::string& anonymous : {tour, kHeader}) {
    const vfs::ExamJournal a = vfs::read_journal(lines({anonymous, kEnd}));
    ASSERT_TRUE(a.header) << a.damage;
    EXPECT_EQ(a.header->subject, std::nullopt);
    EXPECT_EQ(a.header->eye, std::nullopt);
  }

  const struct {
    const char* member;
    const char* damage;
  } bad[] = {
      {R"("subject":"T-0001")", "line 1: \"subject\" is no object"},
      {R"("subject":{"family_name":"Doe"})", "line 1: \"subject\": no \"id\""},
      {R"("subject":{"id":"T-0001","age_years":"65"})", "line 1: \"subject\": \"age_years\" is no integer"},
      {R"("eye":1)", "line 1: \"eye\" is no text"},
  };
  for (const auto& c : bad) {
    const std::string header = kHeader.substr(0, kHeader.size() - 1) + "," + c.member + "}";
    EXPECT_EQ(vfs::read_journal(lines({header, kEnd})).damage, c.damage) << c.member;
  }
}

TEST(JournalReader, AFileIsReadUpToTheLargestJournal) {
  testing_support::TempDir dir;
  // Reads a whole journal from disk the way read_journal reads it from text.
  const auto whole = vfs::read_journal_file(dir.write("A.jsonl", lines({kHeader, kKeyTrial, kEnd})));
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->trials.size(), 1u);
  EXPECT_TRUE(whole->end);
  // One byte past the limit still gives a journal, carrying damage in place of content. Only a
  // missing file, NONE.jsonl, gives no result.
  const auto huge = vfs::read_journal_file(dir.write("B.jsonl", std::string(vfs::kJournalReadLimit + 1, ' ')));
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->damage, "longer than any journal (4194304 bytes)");
  EXPECT_FALSE(vfs::read_journal_file(dir.path() / "NONE.jsonl"));
}

}  // namespace
