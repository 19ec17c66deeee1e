// The recovery's decisions: which names are a kept exam's; the record a journal tells,
// byte for byte as the test writes it, from an older journal as from today's; what a
// record must be to count as whole; and the table of what is done with each exam as it
// is found, with the line that says so.
#include "exam/recovery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/record_slot.h"

namespace {

using vfs::RecoveryAction;

// Unlike a header without the ring, stimulus and interval codes, this one lets record_from_journal
// build a record; the "no codes" case is refused. It also has presentations of 3.
const std::string kHeader =
    R"({"journal":"vfstation trials","format":1,"version":"0.1.0","record":"RECORDS\\12130001.OP4","preset":6,)"
    R"("test_mode":1,"levels":1,"points":56,"outer_ring_code":2345,"inner_ring_code":-1234,)"
    R"("stimulus_code":3015,"interval_code":-2.5,"seed":21824,"calendar_seconds":1765627200,)"
    R"("calendar_time":"2025-12-13T12:00:00+0000","frontend":"headless","presentations":3,"full_length":true})";

// Builds a level 1 trial that ended by timeout. Value and time_s are passed as text, so a case can
// choose the nine-digit or the shortest spelling of the same float.
std::string trial(int n, int point, const char* value, const char* time_s) {
  return R"({"trial":)" + std::to_string(n) + R"(,"point":)" + std::to_string(point) +
         R"(,"level":1,"interval_ns":1,"waited_ns":2,"onset_ns":3,"key":0,"key_ns":null,"response_value":300,)"
         R"("value":)" +
         value + R"(,"time_s":)" + time_s + R"(,"ended":"timeout"})";
}

std::string lines(std::initializer_list<std::string> each) {
  std::string text;
  for (const std::string& line : each) text += line + "\n";
  return text;
}

// Nine-digit spellings as older journals wrote them. The today's-journal case writes the same
// floats as "0.3" and "1.7576128".
const std::string kTrial1 = trial(1, 17, "0.300000012", "1.75761282");
const std::string kTrial2 = trial(2, 40, "1.5", "3.5");
// Trial 1 ended by Esc with a null value, so a journal holding only it has no trial that stored an
// entry.
const std::string kEsc = R"({"trial":1,"point":17,"level":1,"key":1,"value":null,"time_s":null,"ended":"esc"})";
// values 6 and entries 2 match told_record: two entries and a value count of 6.
const std::string kEnd = R"({"end":"complete","values":6,"entries":2,"record":"RECORDS\\12130001.OP4"})";

// The record the journal of kTrial1 and kTrial2 tells, made here field by field.
std::string told_record() {
  // Each field stands for what record_from_journal must derive. The value count is 6 for two
  // entries, and the test code is −6 where the preset is 6. The interval, stimulus and ring codes
  // come from the header, and entries 0 and 1 come from trials 1 and 2.
  vfs::RecordSlot slot;
  slot.set_value_count(6.0f);
  slot.set_test_code(-6.0f);
  slot.set_interval_code(-2.5f);
  slot.set_stimulus_code(3015.0f);
  slot.set_outer_ring_code(2345);
  slot.set_inner_ring_code(-1234);
  slot.set_entry_time_s(0, 1.75761282f);
  slot.set_entry_value(0, 0.300000012f);
  slot.set_entry_point(0, 17);
  slot.set_entry_level(0, 1);
  slot.set_entry_time_s(1, 3.5f);
  slot.set_entry_value(1, 1.5f);
  slot.set_entry_point(1, 40);
  slot.set_entry_level(1, 1);
  return vfs::record_file_bytes(slot, 6);
}

TEST(Recovery, TheNamesOfAKeptExam) {
  // A kept exam's base is eight digits before .jsonl or .op4 in any case. A non-digit, a ninth
  // digit, the wrong extension, letters or no extension each fail both parsers.
  EXPECT_EQ(vfs::exam_base_of_journal("12130001.jsonl"), "12130001");
  EXPECT_EQ(vfs::exam_base_of_journal("12130001.JSONL"), "12130001");
  EXPECT_EQ(vfs::exam_base_of_record("12130001.op4"), "12130001");
  for (const char* other : {"1213000X.jsonl", "121300011.jsonl", "12130001.json", "EL1D0209.OP4", "12130001"}) {
    EXPECT_EQ(vfs::exam_base_of_journal(other), std::nullopt) << other;
    EXPECT_EQ(vfs::exam_base_of_record(other), std::nullopt) << other;
  }
  // A record's temporary is a dot, the base, .OP4, the writer's process id, a further number and
  // .tmp. The rejections below drop or change each part in turn.
  const auto t = vfs::record_temporary(".12130001.OP4.4242.7.tmp");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->base, "12130001");
  EXPECT_EQ(t->pid, 4242);
  for (const char* other : {"12130001.OP4.4242.7.tmp", ".12130001.OP4.4242.tmp", ".12130001.OP4.42x.7.tmp",
                            ".SUBJECT1.OP4.4242.7.tmp", ".12130001.jsonl.4242.7.tmp", ".12130001.OP4.4242.7"}) {
    EXPECT_EQ(vfs::record_temporary(other), std::nullopt) << other;
  }
}

TEST(Recovery, TheRecordAJournalTells) {
  // why is reused across calls. Each refusal overwrites it, and each case checks it right after.
  std::string why;
  // Journals written before floats took their shortest form and before the first line
  // carried the clocks and the tables (kHeader, kTrial1) tell the same record as today's.
  EXPECT_EQ(vfs::record_from_journal(vfs::read_journal(lines({kHeader, kTrial1, kTrial2})), why), told_record());
  const std::string today_header =
      kHeader.substr(0, kHeader.size() - 1) +
      R"(,"clock_ns":5,"utc_time":"2025-12-13T12:00:00.000000Z","luminance":[[0.25,0.25,0.25,0.25]],)"
      R"("test_palette":[0,42],"params":[0.2,0.6],"test_settings":{"interval_max_1":2},"key_timeout_factor":0.091})";
  // Today's header, with its extra members and shortest floats, must give the very same bytes as
  // the older journal.
  EXPECT_EQ(vfs::record_from_journal(
                vfs::read_journal(lines({today_header, trial(1, 17, "0.3", "1.7576128"), kTrial2})), why),
            told_record());
  // Three reasons a journal tells no record: no first line, a first line without the codes, and
  // only Esc trials.
  const struct {
    const char* name;
    std::string text;
    std::string why;
  } refused[] = {
      {"no first line", lines({kTrial1}), "it has no first line"},
      {"no codes", lines({R"({"journal":"vfstation trials","preset":6,"test_mode":1})", kTrial1}),
       "its first line lacks the record's codes"},
      {"no entry", lines({kHeader, kEsc}), "no trial stored an entry"},
  };
  for (const auto& c : refused) {
    EXPECT_EQ(vfs::record_from_journal(vfs::read_journal(c.text), why), std::nullopt) << c.name;
    EXPECT_EQ(why, c.why) << c.name;
  }
  // A test mode without a preset: its mode is the test code.
  std::string mode_header = kHeader;
  // 10 is the length of "preset":6. With preset 0 the header's test_mode of 1 becomes the test
  // code, in place of −6.
  mode_header.replace(mode_header.find("\"preset\":6"), 10, "\"preset\":0");
  const auto mode_record = vfs::record_from_journal(vfs::read_journal(lines({mode_header, kTrial1})), why);
  ASSERT_TRUE(mode_record);
  vfs::RecordSlot slot;
  // Copies the returned bytes into a slot so its test code can be read back through the accessor.
  std::copy(mode_record->begin(), mode_record->end(), slot.bytes.begin());
  EXPECT_EQ(slot.test_code(), 1.0f);
}

TEST(Recovery, AWholeRecord) {
  const std::string whole = told_record();
  EXPECT_EQ(vfs::record_fault(whole), "");
  std::string bad_level = whole;
  // Changes one byte of the second entry so its level leaves 0..3. The fault counts entries from
  // one and names it entry 2.
  bad_level[vfs::RecordSlot::entry_offset(1) + 10] = 7;
  std::string no_count = whole;
  // Zeroes the record's first four bytes, which this case treats as the value count, so the count
  // is zero.
  no_count.replace(0, 4, std::string(4, '\0'));
  // A record is whole only with a full header, a length matching its value count, a count that is
  // a count of entries, and every level in 0..3. One byte short or one byte over breaks the length
  // rule.
  const struct {
    const char* name;
    std::string bytes;
    std::string fault;
  } cases[] = {
      {"cut in its header", whole.substr(0, 20), "shorter than a record's header"},
      {"cut in an entry", whole.substr(0, whole.size() - 1), "its length is not what its value count says"},
      {"longer", whole + "x", "its length is not what its value count says"},
      {"a value count of none", no_count, "its value count is no count of entries"},
      {"a level outside 0..3", bad_level, "entry 2: no level"},
  };
  for (const auto& c : cases) EXPECT_EQ(vfs::record_fault(c.bytes), c.fault) << c.name;
}

// Every found exam has the same record path and journal name. record_bytes is filled, with
// told_record, only when a file holds the record's name.
vfs::FoundExam exam_with(std::optional<std::string> journal, vfs::EntryFound record = vfs::EntryFound::none) {
  vfs::FoundExam found;
  found.record_path = "RECORDS\\12130001.OP4";
  found.journal_name = "12130001.jsonl";
  found.journal = std::move(journal);
  found.record = record;
  if (record == vfs::EntryFound::file) found.record_bytes = told_record();
  return found;
}

// Adds one temporary named with process id 4242. writer_alive says whether that writer still runs.
vfs::FoundExam with_temporary(vfs::FoundExam found, std::string bytes, bool writer_alive = false) {
  found.temporaries.push_back({".12130001.OP4.4242.0.tmp", std::move(bytes), writer_alive});
  return found;
}

// Keeps only the actions, so a case can compare the plan's steps in order.
std::vector<RecoveryAction> actions_of(const vfs::ExamRecovery& plan) {
  std::vector<RecoveryAction> out;
  for (const auto& step : plan.steps) out.push_back(step.action);
  return out;
}

TEST(Recovery, WhatIsDoneWithEachExamFound) {
  using enum RecoveryAction;
  // A header and two trials but no end line: a test that stopped without ending its journal.
  const std::string unfinished = lines({kHeader, kTrial1, kTrial2});
  std::string other_entries = told_record();
  other_entries[vfs::RecordSlot::entry_offset(0) + 8] = 18;  // another point
  // Even a recoverable journal is left alone while it is in use: no steps and nothing said.
  vfs::FoundExam in_use = exam_with(unfinished);
  in_use.journal_in_use = true;
  // What the plan says it did. record_recovered is expected true only for the first two.
  const std::string from_journal = "recovered RECORDS\\12130001.OP4 (2 entries) from its journal";
  const std::string from_save = "recovered RECORDS\\12130001.OP4 (2 entries) from an unfinished save";
  const std::string ended = "ended the journal of RECORDS\\12130001.OP4, whose record was saved";
  const std::string emptied = "removed RECORDS\\12130001.jsonl, a test killed before its first trial";
  // A record beside an unfinished journal is kept, and the journal is only ended. A journal
  // without trials is removed, left as is beside a record when empty, or ended when it has a first
  // line. A temporary takes the record's name only when it is whole and agrees with the journal,
  // or when there is no journal. Otherwise it is removed and the record is written from the
  // journal, unless its writer still runs.
  const struct {
    const char* name;
    vfs::FoundExam found;
    std::vector<RecoveryAction> actions;
    std::string said;
  } cases[] = {
      {"trials, no last line, no record", exam_with(unfinished), {write_record, end_journal}, from_journal},
      {"the last line cut short",
       exam_with(unfinished + kEnd.substr(0, 12)),
       {write_record, end_journal},
       from_journal},
      {"trials, no last line, the record", exam_with(unfinished, vfs::EntryFound::file), {end_journal}, ended},
      {"a whole journal", exam_with(lines({kHeader, kTrial1, kTrial2, kEnd})), {}, ""},
      {"an empty journal", exam_with(""), {remove_journal}, emptied},
      {"a first line cut", exam_with(kHeader.substr(0, 40)), {remove_journal}, emptied},
      {"only a first line", exam_with(lines({kHeader})), {remove_journal}, emptied},
      {"only a first line, the record", exam_with(lines({kHeader}), vfs::EntryFound::file), {end_journal}, ended},
      {"an empty journal, the record", exam_with("", vfs::EntryFound::file), {}, ""},
      {"the record's name taken",
       exam_with(unfinished, vfs::EntryFound::other),
       {},
       "could not recover RECORDS\\12130001.OP4: its name is taken by something that is no file"},
      {"no trial stored an entry",
       exam_with(lines({kHeader, kEsc})),
       {end_journal},
       "ended RECORDS\\12130001.jsonl: no trial stored an entry"},
      {"a damaged journal",
       exam_with(lines({kHeader, kTrial1, "{\"trial\":2,"})),
       {},
       "left RECORDS\\12130001.jsonl as it is: line 3: not JSON: expected a member name at byte 11"},
      {"a journal in use", in_use, {}, ""},
      {"a whole temporary that agrees",
       with_temporary(exam_with(unfinished), told_record()),
       {give_temporary_the_name, end_journal},
       from_save},
      {"a whole temporary, no journal",
       with_temporary(exam_with(std::nullopt), told_record()),
       {give_temporary_the_name},
       from_save},
      {"a partial temporary",
       with_temporary(exam_with(unfinished), told_record().substr(0, 40)),
       {remove_temporary, write_record, end_journal},
       from_journal},
      {"a temporary that disagrees",
       with_temporary(exam_with(unfinished), other_entries),
       {remove_temporary, write_record, end_journal},
       from_journal},
      {"a temporary beside its record",
       with_temporary(exam_with(unfinished, vfs::EntryFound::file), told_record()),
       {remove_temporary, end_journal},
       ended},
      {"a partial temporary beside a whole journal",
       with_temporary(exam_with(lines({kHeader, kTrial1, kTrial2, kEnd}), vfs::EntryFound::file), "x"),
       {remove_temporary},
       "removed an unfinished save of RECORDS\\12130001.OP4"},
      {"a temporary whose writer runs", with_temporary(exam_with(unfinished), told_record(), true), {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const vfs::ExamRecovery plan = vfs::plan_exam_recovery(c.found);
    EXPECT_EQ(actions_of(plan), c.actions);
    EXPECT_EQ(plan.said, c.said);
    // A record counts as recovered only when it was written from the journal or taken from a save.
    EXPECT_EQ(plan.record_recovered, c.said == from_journal || c.said == from_save);
    for (const auto& step : plan.steps) {
      // Every written record must equal told_record, whatever temporaries or cut last lines the
      // case has.
      if (step.action == write_record) {
        EXPECT_EQ(step.bytes, told_record());
      }
      if (step.action == end_journal) {
        // whole_length must be the length through the journal's last newline. A trailing fragment,
        // such as the 12 bytes of kEnd, lies past it.
        EXPECT_EQ(step.whole_length, c.found.journal->rfind('\n') + 1);
      }
    }
  }
}

// The last line recovery appends: the record it names, or why there is none, and the
// trials whose lines are missing.
TEST(Recovery, TheLastLineOfARecoveredJournal) {
  // The appended line is an end of kind "recovered". It carries the recovered record's counts,
  // plus journal_lost for trials jumped, or a null record with a why. Trials 1 and 4 leave 2 and 3
  // to be listed.
  const struct {
    const char* name;
    vfs::FoundExam found;
    std::string line;
  } cases[] = {
      {"a record from the journal", exam_with(lines({kHeader, kTrial1, kTrial2})),
       R"({"end":"recovered","values":6,"entries":2,"record":"RECORDS\\12130001.OP4"})"},
      {"a gap in the trials", exam_with(lines({kHeader, kTrial1, trial(4, 40, "1.5", "3.5")})),
       R"({"end":"recovered","values":6,"entries":2,"record":"RECORDS\\12130001.OP4","journal_lost":[2,3]})"},
      {"no entry", exam_with(lines({kHeader, kEsc})),
       R"({"end":"recovered","values":0,"entries":0,"record":null,"why":"no trial stored an entry"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const vfs::ExamRecovery plan = vfs::plan_exam_recovery(c.found);
    ASSERT_FALSE(plan.steps.empty());
    EXPECT_EQ(plan.steps.back().action, RecoveryAction::end_journal);
    EXPECT_EQ(plan.steps.back().bytes, c.line);
    // The journal with it is whole.
    const vfs::ExamJournal read = vfs::read_journal(*c.found.journal + c.line + "\n");
    EXPECT_EQ(read.damage, "");
    EXPECT_TRUE(read.end);
  }
  // A temporary holding every entry of a journal that lost a line (trial 2's) agrees with
  // it; one that lacks an entry the journal tells does not.
  vfs::RecordSlot three;
  const std::string two = told_record();
  std::copy(two.begin(), two.end(), three.bytes.begin());
  three.set_value_count(9.0f);
  three.set_entry_time_s(2, 3.5f);
  three.set_entry_value(2, 1.5f);
  three.set_entry_point(2, 40);
  three.set_entry_level(2, 1);
  three.set_entry_time_s(1, 2.5f);
  three.set_entry_value(1, 2.0f);
  three.set_entry_point(1, 25);
  three.set_entry_level(1, 1);
  // The journal reads trials 1 and 3 with trial 2's line missing.
  const std::string gap = lines({kHeader, kTrial1, trial(3, 40, "1.5", "3.5")});
  // The temporary's entries 0 and 2 match the journal's two trials, so it agrees and takes the
  // name.
  EXPECT_EQ(actions_of(vfs::plan_exam_recovery(with_temporary(exam_with(gap), vfs::record_file_bytes(three, 9)))),
            (std::vector{RecoveryAction::give_temporary_the_name, RecoveryAction::end_journal}));
  // Entry 2's point no longer matches trial 3's 40. The temporary now disagrees, so it is removed
  // and the record is written from the journal.
  three.set_entry_point(2, 41);
  EXPECT_EQ(actions_of(vfs::plan_exam_recovery(with_temporary(exam_with(gap), vfs::record_file_bytes(three, 9)))),
            (std::vector{RecoveryAction::remove_temporary, RecoveryAction::write_record, RecoveryAction::end_journal}));
}

}  // namespace
