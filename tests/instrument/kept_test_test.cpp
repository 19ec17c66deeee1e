// Every test kept: the record written to RECORDS as the test left it, the journal beside
// it, Esc in the tour and in a full-length test, a test that stored no entry saying why
// it left no record, a write that cannot be made, a journal that stops being written, names that never repeat, and the
// tour's test still on the disk after the next sample replaced it.
#include "instrument/kept_test.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "exam/exam_index.h"
#include "exam/journal_reader.h"
#include "instrument/instrument.h"
#include "instrument/kept_name.h"
#include "instrument/status_texts.h"
#include "pc/failing_syscalls.h"
#include "pc/host.h"
#include "shell/startup.h"
#include "stimulus/presets.h"
#include "stimulus/stimulus_fixture.h"
#include "support/files.h"
#include "support/journal_disk.h"
#include "support/json.h"
#include "support/run_station.h"
#include "ui/guided_flow.h"

namespace {

using stimulus_testing::StimulusStation;
using testing_support::parse_json;
using testing_support::read_bytes;
using testing_support::read_lines;
namespace fs = std::filesystem;

std::string recorded_bytes(const vfs::RecordSlot& slot) {
  return vfs::record_file_bytes(slot, static_cast<std::size_t>(slot.value_count()));
}

// Noon of 13 December 2025 on the virtual calendar.
constexpr int64_t kCalendar = 1765627200;

struct KeptStation : StimulusStation {
  KeptStation() {
    frontend.clock_ = pc::VirtualClock(kCalendar);
    use_preset(6);  // reaction trials over 56 points
  }
  void use_preset(int16_t preset) {
    station.stimulus.preset_number = preset;
    station.stimulus.active_preset = preset;
    vfs::apply_preset(station);
  }
  // The tour's test is kept only when somebody answered it: here its first trial is
  // answered at once (an operator's test is kept anyway).
  void keep(const pc::FileSyscalls& sys = pc::host_file_syscalls()) {
    if (station.stimulus.length.demonstration && answer_first_trial) frontend.script.push_front({{' ', false}, 0});
    vfs::run_and_keep_test(station, kept, sys);
  }
  fs::path records() const { return dir() / "RECORDS"; }
  fs::path file(int counter, std::string_view extension) const {
    return records() / (vfs::kept_base_name({12, 13}, counter) + std::string(extension));
  }
  vfs::KeptTest kept;  // what the last keep() left
  bool answer_first_trial = true;
};

TEST(KeptTest, TheTourTestIsWrittenAsItWasStoredWithItsJournal) {
  KeptStation t;
  t.keep();
  EXPECT_EQ(t.kept.answered, 1);
  EXPECT_EQ(t.station.stimulus.test_end, vfs::TestEnd::demonstration);
  EXPECT_EQ(t.record().value_count(), 21.0f);  // seven trials
  EXPECT_EQ(read_bytes(t.file(1, ".OP4")), recorded_bytes(t.record()));
  EXPECT_EQ(t.kept.record_path, "RECORDS\\12130001.OP4");
  EXPECT_EQ(t.frontend.bells, 0);

  const auto journal = read_lines(t.file(1, ".jsonl"));
  ASSERT_EQ(journal.size(), 9u);
  const auto head = parse_json(journal.front());
  ASSERT_TRUE(head);
  EXPECT_FALSE((*head)["full_length"].boolean());
  EXPECT_EQ((*head)["seed"].number(), t.station.stimulus.test_seed);
  const auto end = parse_json(journal.back());
  ASSERT_TRUE(end);
  EXPECT_EQ((*end)["end"].str(), "demonstration");
  EXPECT_EQ((*end)["values"].number(), 21);
  // The first trial, answered, is journaled as the others are.
  const auto first = parse_json(journal[1]);
  ASSERT_TRUE(first);
  EXPECT_EQ((*first)["ended"].str(), "key");
  EXPECT_EQ((*first)["trial"].number(), 1);
}

// A tour test nobody answered is not kept: no name reserved, no journal begun, not even
// RECORDS made; nothing rings. Its last trial answered, it is kept whole: the journal
// then holds every trial from the first, and its first line the test's start.
TEST(KeptTest, TheTourKeepsOnlyATestSomebodyAnswered) {
  KeptStation unanswered;
  vfs::run_and_keep_test(unanswered.station, unanswered.kept);
  EXPECT_EQ(unanswered.station.stimulus.test_end, vfs::TestEnd::demonstration);
  EXPECT_EQ(unanswered.kept.answered, 0);
  EXPECT_TRUE(unanswered.kept.left_unkept);
  EXPECT_TRUE(unanswered.kept.record_path.empty());
  EXPECT_TRUE(unanswered.kept.failure.empty());
  EXPECT_FALSE(fs::exists(unanswered.records()));
  EXPECT_EQ(unanswered.frontend.bells, 0);
  EXPECT_EQ(vfs::test_status(unanswered.kept), "Test demonstration, nobody answered: not kept.");

  KeptStation last_answered;
  const int64_t started = last_answered.frontend.clock_.calendar_seconds();
  for (int trial = 1; trial < 7; ++trial) last_answered.frontend.skip_wait();
  last_answered.frontend.press(' ');
  vfs::run_and_keep_test(last_answered.station, last_answered.kept);
  EXPECT_EQ(last_answered.kept.answered, 1);
  EXPECT_EQ(last_answered.kept.record_path, "RECORDS\\12130001.OP4");
  EXPECT_EQ(read_bytes(last_answered.file(1, ".OP4")), recorded_bytes(last_answered.record()));
  const auto journal = read_lines(last_answered.file(1, ".jsonl"));
  ASSERT_EQ(journal.size(), 9u);
  const auto head = parse_json(journal.front());
  ASSERT_TRUE(head);
  EXPECT_EQ((*head)["calendar_seconds"].number(), static_cast<double>(started));
  for (std::size_t i = 1; i <= 7; ++i) {
    const auto trial = parse_json(journal[i]);
    ASSERT_TRUE(trial) << journal[i];
    EXPECT_EQ((*trial)["trial"].number(), static_cast<double>(i));
    EXPECT_EQ((*trial)["ended"].str(), i == 7 ? "key" : "timeout");
  }
}

TEST(KeptTest, TheJournalHasEveryRampStepsDeadlineAndPresentation) {
  KeptStation t;
  t.use_preset(1);  // ramp trials; no key in the first, so every step runs
  // The second trial's first step is answered, so that the tour keeps the test.
  t.answer_first_trial = false;
  t.frontend.on_key_wait = [&](int32_t, const pc::ScreenView&) {
    if (t.station.stimulus.trial_counter == 2 && t.frontend.script.empty()) t.frontend.press(' ');
  };
  t.keep();
  const auto journal = read_lines(t.file(1, ".jsonl"));
  ASSERT_GE(journal.size(), 3u);
  const auto trial = parse_json(journal[1]);
  ASSERT_TRUE(trial);
  const auto& steps = (*trial)["ramp_steps"];
  ASSERT_GT(steps.size(), 1u);
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    // A step is made when the wait before it ends, and presented by the next wait.
    EXPECT_GE(steps[i]["presented_ns"].number(), steps[i]["due_ns"].number()) << i;
    if (i > 0) {
      EXPECT_GT(steps[i]["presented_ns"].number(), steps[i - 1]["presented_ns"].number()) << i;
    }
  }
  EXPECT_TRUE(steps[steps.size() - 1]["presented_ns"].is_null());  // the last is cleared unseen
  EXPECT_GT((*trial)["onset_ns"].number(), 0);
  EXPECT_LE((*trial)["onset_ns"].number(), steps[0]["presented_ns"].number());
}

TEST(KeptTest, EscDiscardsTheTourTestButAFullLengthTestKeepsItsTrials) {
  for (bool full_length : {false, true}) {
    KeptStation t;
    if (full_length) {
      t.station.stimulus.length = {3, false};
      t.frontend.press(' ');  // the ready screen
      // The tour's first trial is answered (keep()); the operator's times out.
      t.frontend.skip_wait();
    }
    t.frontend.skip_wait();
    t.frontend.press(27);  // the third trial
    t.keep();
    EXPECT_EQ(t.station.stimulus.test_end, vfs::TestEnd::abandoned);
    const auto journal = read_lines(t.file(1, ".jsonl"));
    // The first line, three trials (the operator's test: the ready line and Esc's key
    // line), the last.
    ASSERT_EQ(journal.size(), full_length ? 7u : 5u) << full_length;
    const auto esc = parse_json(journal[journal.size() - 2]);
    ASSERT_TRUE(esc);
    EXPECT_EQ((*esc)["ended"].str(), "esc");
    const auto end = parse_json(journal.back());
    ASSERT_TRUE(end);
    EXPECT_EQ((*end)["end"].str(), "abandoned");
    if (full_length) {
      const auto key = parse_json(journal[4]);
      ASSERT_TRUE(key);
      EXPECT_EQ((*key)["key_event"]["did"].str(), "operator");
      EXPECT_EQ(t.record().value_count(), 6.0f);
      EXPECT_EQ(read_bytes(t.file(1, ".OP4")), recorded_bytes(t.record()));
      EXPECT_EQ((*end)["record"].str(), "RECORDS\\12130001.OP4");
    } else {
      EXPECT_EQ(t.record().value_count(), 0.0f);
      EXPECT_FALSE(fs::exists(t.file(1, ".OP4")));
      EXPECT_TRUE((*end)["record"].is_null()) << journal.back();
    }
  }
}

// A test that ran but stored no entry leaves no record, and its journal's last line says
// why, so that a reader knows nothing was lost: Esc in the tour's first trial, Esc in an
// operator's first trial, a stop request at the first key wait.
TEST(KeptTest, ATestThatStoredNoEntrySaysWhyItLeftNoRecord) {
  struct Case {
    const char* name;
    bool full_length;
    bool stop;  // a stop request instead of Esc
    vfs::TestEnd end;
    std::string why;
  };
  const Case cases[] = {
      {"the tour's Esc", false, false, vfs::TestEnd::abandoned,
       "Esc discarded the demonstration; the tour keeps no record of it"},
      {"the operator's Esc", true, false, vfs::TestEnd::abandoned,
       "ended by Esc or F10 before any trial was completed; a record is written only for a test that stored an "
       "entry"},
      {"a stop request", true, true, vfs::TestEnd::stopped,
       "the station was stopped before any trial was completed; a record is written only for a test that stored an "
       "entry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeptStation t;
    if (c.full_length) {
      t.station.stimulus.length = {3, false};
      t.frontend.press(' ');  // the ready screen
    }
    if (c.stop) {
      t.frontend.stop_at_end_of_script = true;
      EXPECT_THROW(t.keep(), pc::StopRequest);
    } else {
      t.frontend.press(27);
      t.keep();
    }
    EXPECT_EQ(t.kept.end, c.end);
    EXPECT_EQ(t.kept.values, 0);
    EXPECT_FALSE(fs::exists(t.file(1, ".OP4")));
    EXPECT_EQ(t.frontend.bells, 0);  // nothing failed
    const auto end = parse_json(read_lines(t.file(1, ".jsonl")).back());
    ASSERT_TRUE(end);
    EXPECT_TRUE((*end)["record"].is_null());
    EXPECT_EQ((*end)["why"].str(), c.why);
  }
}

TEST(KeptTest, AFullLengthTestEndsWhenTheRecordIsFull) {
  KeptStation t;
  t.station.stimulus.length = {4, false};  // 224 trials asked of 56 points, 168 fit
  t.frontend.press(' ');                   // the ready screen
  t.keep();
  EXPECT_EQ(t.station.stimulus.test_end, vfs::TestEnd::record_full);
  EXPECT_EQ(t.record().value_count(), 504.0f);
  EXPECT_EQ(read_bytes(t.file(1, ".OP4")), recorded_bytes(t.record()));
  const auto end = parse_json(read_lines(t.file(1, ".jsonl")).back());
  ASSERT_TRUE(end);
  EXPECT_EQ((*end)["end"].str(), "record full");
}

TEST(KeptTest, NamesCountOnPastEveryRecordAndJournalOfTheDay) {
  KeptStation t;
  fs::create_directory(t.records());
  std::ofstream(t.file(4, ".OP4")) << "an earlier record";
  std::ofstream(t.file(5, ".jsonl")) << "an abandoned test's journal";
  std::ofstream(t.records() / "11300009.OP4") << "another day";
  t.keep();
  EXPECT_EQ(t.kept.record_path, "RECORDS\\12130006.OP4");
  EXPECT_EQ(read_bytes(t.file(4, ".OP4")), "an earlier record");
  EXPECT_EQ(read_bytes(t.file(5, ".jsonl")), "an abandoned test's journal");
  t.keep();
  EXPECT_EQ(t.kept.record_path, "RECORDS\\12130007.OP4");
}

// Every entry named like one of the day's takes its name, whatever it is; a RECORDS that
// is no folder and a day whose names are used up are said as they are.
TEST(KeptTest, EveryEntryNamedLikeARecordTakesItsName) {
  const struct {
    const char* name;
    std::function<void(const fs::path& station, const fs::path& records)> make;
    std::string record_path;
    std::string failure;
  } cases[] = {
      {"a folder named like the next record",
       [](const fs::path&, const fs::path& r) { fs::create_directories(r / "12130001.OP4"); }, "RECORDS\\12130002.OP4",
       ""},
      {"a link to nothing named like the next record",
       [](const fs::path&, const fs::path& r) {
         fs::create_directories(r);
         fs::create_symlink("nowhere", r / "12130001.OP4");
       },
       "RECORDS\\12130002.OP4", ""},
      {"a folder named like the next journal",
       [](const fs::path&, const fs::path& r) { fs::create_directories(r / "12130003.jsonl"); },
       "RECORDS\\12130004.OP4", ""},
      {"a file RECORDS", [](const fs::path&, const fs::path& r) { std::ofstream(r) << "a file"; }, "",
       "no name in RECORDS: RECORDS is not a folder"},
      {"a link to nothing RECORDS", [](const fs::path&, const fs::path& r) { fs::create_symlink("nowhere", r); }, "",
       "no name in RECORDS: RECORDS is not a folder"},
      {"the day's last name used",
       [](const fs::path&, const fs::path& r) {
         fs::create_directories(r);
         std::ofstream(r / "12139999.jsonl");
       },
       "", "no name in RECORDS: the day's 9999 record names are used up"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeptStation t;
    c.make(t.dir(), t.records());
    t.keep();
    EXPECT_EQ(t.kept.record_path, c.record_path);
    EXPECT_EQ(t.kept.failure, c.failure);
    if (!c.record_path.empty()) {
      EXPECT_EQ(read_bytes(t.dir() / c.record_path.substr(0, 7) / c.record_path.substr(8)), recorded_bytes(t.record()));
    }
  }
}

TEST(KeptTest, ARecordThatCannotBeWrittenRingsTheBellAndSaysWhy) {
  KeptStation t;
  std::ofstream(t.records()) << "a file where the folder should be";
  t.keep();
  const vfs::KeptTest& kept = t.kept;
  EXPECT_EQ(kept.values, 21);
  EXPECT_TRUE(kept.record_path.empty());
  EXPECT_EQ(kept.failure.rfind("no name in RECORDS: ", 0), 0u) << kept.failure;
  EXPECT_EQ(t.frontend.bells, 1);
  EXPECT_EQ(read_bytes(t.records()), "a file where the folder should be");
}

// The disk fills within the journal's line of the third trial and stays full: the
// record is saved all the same, the journal holds the lines before it and nothing after,
// and the kept test and its status line say what was lost (its last line too), with the
// bell; the record is not said to be saved.
TEST(KeptTest, AJournalThatStopsBeingWrittenIsToldAndRingsTheBell) {
  KeptStation t;
  journal_disk::reset(3);  // the first line and trials 1 and 2
  t.keep(journal_disk::table);
  EXPECT_EQ(t.kept.record_path, "RECORDS\\12130001.OP4");
  EXPECT_EQ(read_bytes(t.file(1, ".OP4")), recorded_bytes(t.record()));
  EXPECT_EQ(t.kept.journal_fault, "trial 3 not written (No space left on device)");
  EXPECT_EQ(t.frontend.bells, 1);
  EXPECT_EQ(vfs::test_status(t.kept), "Journal incomplete: trials 3-7 and end lost; record RECORDS\\12130001.OP4");

  const vfs::ExamJournal journal = vfs::read_journal(read_bytes(t.file(1, ".jsonl")));
  EXPECT_TRUE(journal.header);
  EXPECT_EQ(journal.trials.size(), 2u);
  EXPECT_FALSE(journal.cut_short);
  EXPECT_FALSE(journal.end);
  EXPECT_EQ(journal.damage, "");
}

// The disk fills within trial 3's line and frees after trial 4's: the journal resumes
// with trial 5, every line whole JSON; its last line names trials 3 and 4 lost and why;
// the status line leads with the loss, fits the row and never says "saved"; the bell.
TEST(KeptTest, AJournalResumesWhenTheDiskFreesAndItsLastLineNamesTheGap) {
  KeptStation t;
  journal_disk::reset(3, 2);
  t.keep(journal_disk::table);
  EXPECT_EQ(read_bytes(t.file(1, ".OP4")), recorded_bytes(t.record()));
  EXPECT_EQ(t.frontend.bells, 1);
  const std::string status = vfs::test_status(t.kept);
  EXPECT_EQ(status, "Journal incomplete: trials 3-4 lost (disk full); record RECORDS\\12130001.OP4");
  EXPECT_LE(status.size(), vfs::kStatusColumns);

  const auto lines = read_lines(t.file(1, ".jsonl"));
  ASSERT_EQ(lines.size(), 7u);  // the first line, trials 1, 2, 5, 6, 7, the last line
  std::vector<double> trials;
  for (const std::string& line : lines) {
    const auto json = parse_json(line);
    ASSERT_TRUE(json) << line;
    if (json->has("trial")) trials.push_back((*json)["trial"].number());
  }
  EXPECT_EQ(trials, (std::vector<double>{1, 2, 5, 6, 7}));
  const auto end = parse_json(lines.back());
  ASSERT_TRUE(end);
  EXPECT_EQ((*end)["end"].str(), "demonstration");
  EXPECT_EQ((*end)["record"].str(), "RECORDS\\12130001.OP4");
  ASSERT_EQ((*end)["journal_lost"].size(), 2u);
  EXPECT_EQ((*end)["journal_lost"][0].number(), 3);
  EXPECT_EQ((*end)["journal_lost"][1].number(), 4);
  EXPECT_EQ((*end)["journal_why"].str(), "No space left on device");
}

// An operator's test that could not be kept is refused before it starts: nothing shown
// (no graphics mode), nothing left in RECORDS, the bell, and the reason of the call that
// failed beside the screen and on the status line. A disk with too little room is
// refused too, though an empty journal would fit on it; a file system that does not say
// what is free refuses nothing.
TEST(KeptTest, AnOperatorsTestThatCannotBeKeptIsNotStarted) {
  const struct {
    const char* name;
    bool records_a_file;
    int fail_call;  // of the failing system calls, from 1: statvfs, then the journal's open
    std::optional<unsigned long long> free_bytes;
    std::string refusal;  // how it begins; empty: the test runs and is kept
  } cases[] = {
      {"RECORDS a file", true, 0, std::nullopt, "RECORDS is not a folder"},
      {"the journal cannot be made", false, 2, std::nullopt, "RECORDS: No space left on device"},
      {"too little room", false, 0, 100'000, "RECORDS: No space left on device (the test needs "},
      {"free space unknown", false, 1, std::nullopt, ""},
      {"room enough", false, 0, 1'000'000'000, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeptStation t;
    t.station.stimulus.length = {1, false};  // 56 trials
    if (c.records_a_file) std::ofstream(t.records()) << "a file";
    failing_syscalls::reset(c.fail_call);
    failing_syscalls::free_bytes = c.free_bytes;
    t.frontend.press(' ');  // the ready screen, of a test that starts
    t.keep(failing_syscalls::table);
    if (c.fail_call != 0) {
      EXPECT_EQ(failing_syscalls::failed_call(), c.fail_call == 1 ? "statvfs" : "open");
    }
    if (c.refusal.empty()) {
      EXPECT_EQ(t.kept.record_path, "RECORDS\\12130001.OP4");
      EXPECT_EQ(t.frontend.bells, 0);
      continue;
    }
    // The room asked depends on the file system's blocks (keep_room_test has the figures).
    EXPECT_EQ(t.kept.refusal.rfind(c.refusal, 0), 0u) << t.kept.refusal;
    EXPECT_EQ(vfs::test_status(t.kept), "Test not started: " + t.kept.refusal);
    EXPECT_EQ(t.frontend.said, std::vector<std::string>{"vfstation: test not started: " + t.kept.refusal});
    EXPECT_EQ(t.frontend.bells, 1);
    EXPECT_TRUE(t.frontend.modes.empty());  // the subject was shown nothing
    EXPECT_EQ(t.station.stimulus.test_end, vfs::TestEnd::not_run);
    std::error_code ec;
    EXPECT_TRUE(c.records_a_file || fs::is_empty(t.records(), ec)) << "RECORDS holds a file";
    EXPECT_EQ(failing_syscalls::open_descriptors, 0);
  }
}

// An operator's exam goes into the index as its journal reads; one the index cannot take
// (exams.sqlite a folder) is kept whole all the same, and the status line says so.
// The tour's test stays out of the index.
TEST(KeptTest, AnOperatorsExamIsIndexedAndAFailedIndexLosesNothing) {
  for (const bool index_blocked : {false, true}) {
    SCOPED_TRACE(index_blocked ? "exams.sqlite a folder" : "an index");
    KeptStation t;
    t.station.stimulus.length = {1, false};  // an operator's full-length test
    if (index_blocked) fs::create_directories(t.records() / "exams.sqlite");
    t.frontend.press(' ');  // the ready screen
    t.keep();
    EXPECT_EQ(t.kept.record_path, "RECORDS\\12130001.OP4");
    EXPECT_TRUE(t.kept.failure.empty());
    const auto journal = vfs::read_journal_file(t.file(1, ".jsonl"));
    ASSERT_TRUE(journal && journal->end);
    EXPECT_EQ(t.frontend.bells, 0);
    if (index_blocked) {
      EXPECT_NE(t.kept.index_fault, "");
      EXPECT_EQ(vfs::test_status(t.kept).rfind("Index not updated: ", 0), 0u) << vfs::test_status(t.kept);
      EXPECT_EQ(read_bytes(t.file(1, ".OP4")), recorded_bytes(t.station.records.current_record()));
      continue;
    }
    EXPECT_EQ(t.kept.index_fault, "");
    vfs::ExamIndex index(t.records() / "exams.sqlite", false);
    const auto row = vfs::exam_row_from_journal(*journal, "12130001.OP4", "12130001.jsonl");
    EXPECT_EQ(index.exams(), std::vector<vfs::ExamRow>{*row});
  }
  KeptStation tour;
  tour.keep();
  EXPECT_FALSE(tour.kept.record_path.empty());
  EXPECT_FALSE(fs::exists(tour.records() / "exams.sqlite"));
}

// The whole tour from start-up with the instrument installed, as the entry wires it: its
// first test is on the disk, byte for byte, after the sample of the next step has
// replaced it in memory.
TEST(KeptTest, TheTourTestOutlivesTheNextSampleRead) {
  testing_support::TempDir dir;
  testing_support::copy_station_dir(dir.path());
  testing_support::TestStation t(dir.path());
  t.frontend.clock_ = pc::VirtualClock(kCalendar);
  vfs::Instrument instrument;
  instrument.install(t.station);
  vfs::ShellState shell;
  ASSERT_EQ(vfs::start_up(t.station, shell), 0);

  std::optional<std::string> after_test;  // the record at the first wait after the test
  bool ramp_seen = false;
  bool sample_read = false;
  t.frontend.on_key_wait = [&](int32_t timeout, const pc::ScreenView&) {
    const std::string now = recorded_bytes(t.record());
    // A ramp step of the test: the first is answered, so that the tour keeps the test.
    if (timeout == 40 && !ramp_seen) t.frontend.press(' ');
    if (timeout == 40) ramp_seen = true;
    if (ramp_seen && !after_test && timeout != 40) after_test = now;
    if (after_test && now != *after_test) {
      sample_read = true;
      throw pc::StopRequest{0, "seen"};
    }
  };
  EXPECT_THROW(vfs::run_guided_flow(t.station), pc::StopRequest);
  ASSERT_TRUE(sample_read);
  EXPECT_EQ(read_bytes(dir.path() / "RECORDS" / "12130001.OP4"), *after_test);
  EXPECT_EQ(instrument.state.last_test.record_path, "RECORDS\\12130001.OP4");
}

}  // namespace
