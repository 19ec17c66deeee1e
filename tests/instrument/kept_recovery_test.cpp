// The recovery at start on a real RECORDS folder: tests kept by the station, then cut as
// a kill would cut them (the journal's last line gone; the record gone, or left as its
// save's temporary, whole or in part), beside an empty journal and a journal that a
// running station holds. What comes back is the record each test wrote, byte for byte,
// and journals ended with "recovered"; a step that fails leaves the exam for the next
// start. In operator mode the summary is the console's first status line.
#include "instrument/kept_recovery.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "exam/journal_reader.h"
#include "instrument/instrument.h"
#include "instrument/kept_name.h"
#include "instrument/kept_test.h"
#include "instrument/operator_console.h"
#include "instrument/status_texts.h"
#include "pc/append_file.h"
#include "stimulus/presets.h"
#include "stimulus/stimulus_fixture.h"
#include "support/files.h"
#include "support/json.h"

namespace {

using testing_support::parse_json;
using testing_support::read_bytes;
using testing_support::read_lines;
namespace fs = std::filesystem;

// Noon of 13 December 2025 on the virtual calendar.
constexpr int64_t kCalendar = 1765627200;

struct KilledTests : stimulus_testing::StimulusStation {
  KilledTests() {
    frontend.clock_ = pc::VirtualClock(kCalendar);
    station.stimulus.preset_number = 6;  // reaction trials over 56 points
    station.stimulus.active_preset = 6;
    vfs::apply_preset(station);
  }
  fs::path file(int counter, std::string_view extension) const {
    return dir() / "RECORDS" / (vfs::kept_base_name({12, 13}, counter) + std::string(extension));
  }
  fs::path temporary(int counter) const {
    return dir() / "RECORDS" /
           ("." + vfs::kept_base_name({12, 13}, counter) + ".OP4." + std::to_string(::getpid()) + ".0.tmp");
  }
  // Keeps a test, then takes its journal's last line away as a kill before it would;
  // returns the record it wrote.
  std::string keep_killed(int counter) {
    vfs::KeptTest kept;
    frontend.press(' ');  // the first trial answered: the tour keeps the test
    vfs::run_and_keep_test(station, kept);
    EXPECT_EQ(kept.record_path, vfs::kept_path(vfs::kept_base_name({12, 13}, counter), ".OP4"));
    const std::string record = read_bytes(file(counter, ".OP4"));
    auto lines = read_lines(file(counter, ".jsonl"));
    lines.pop_back();
    std::ofstream out(file(counter, ".jsonl"), std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << "\n";
    return record;
  }
};

// What the journal's last line says.
std::optional<testing_support::Json> last_line(const fs::path& journal) {
  return parse_json(read_lines(journal).back());
}

TEST(KeptRecovery, WhatAKillLeftIsCompletedAndSaid) {
  KilledTests t;
  const std::string from_journal = t.keep_killed(1);
  fs::remove(t.file(1, ".OP4"));  // killed before its record
  const std::string saved = t.keep_killed(2);
  const std::string whole_save = t.keep_killed(3);
  fs::rename(t.file(3, ".OP4"), t.temporary(3));  // killed inside its save's last step
  const std::string partial_save = t.keep_killed(4);
  fs::rename(t.file(4, ".OP4"), t.temporary(4));
  fs::resize_file(t.temporary(4), 40);
  std::ofstream(t.file(5, ".jsonl")).close();  // killed before its first line
  auto running = pc::AppendFile::create_new(t.file(6, ".jsonl"));
  ASSERT_TRUE(running && running->append_line(R"({"journal":"vfstation trials"})"));
  const auto journal_lines = read_lines(t.file(1, ".jsonl"));

  const std::vector<vfs::RecoveredExam> done = vfs::recover_kept_tests(t.station);
  std::vector<std::string> said;
  for (const auto& exam : done) said.push_back(exam.said);
  EXPECT_EQ(said, (std::vector<std::string>{
                      "recovered RECORDS\\12130001.OP4 (7 entries) from its journal",
                      "ended the journal of RECORDS\\12130002.OP4, whose record was saved",
                      "recovered RECORDS\\12130003.OP4 (7 entries) from an unfinished save",
                      "recovered RECORDS\\12130004.OP4 (7 entries) from its journal",
                      "removed RECORDS\\12130005.jsonl, a test killed before its first trial",
                  }));

  EXPECT_EQ(read_bytes(t.file(1, ".OP4")), from_journal);
  EXPECT_EQ(read_bytes(t.file(2, ".OP4")), saved);
  EXPECT_EQ(read_bytes(t.file(3, ".OP4")), whole_save);
  EXPECT_EQ(read_bytes(t.file(4, ".OP4")), partial_save);
  EXPECT_FALSE(fs::exists(t.temporary(3)));
  EXPECT_FALSE(fs::exists(t.temporary(4)));
  EXPECT_FALSE(fs::exists(t.file(5, ".jsonl")));
  EXPECT_EQ(read_lines(t.file(6, ".jsonl")).size(), 1u);  // the running station's, untouched
  EXPECT_FALSE(fs::exists(t.file(6, ".OP4")));

  for (int counter = 1; counter <= 4; ++counter) {
    SCOPED_TRACE(counter);
    const auto end = last_line(t.file(counter, ".jsonl"));
    ASSERT_TRUE(end);
    EXPECT_EQ((*end)["end"].str(), "recovered");
    EXPECT_EQ((*end)["values"].number(), 21);
    EXPECT_EQ((*end)["entries"].number(), 7);
    EXPECT_EQ((*end)["record"].str(), vfs::kept_path(vfs::kept_base_name({12, 13}, counter), ".OP4"));
    const vfs::ExamJournal read = vfs::read_journal(read_bytes(t.file(counter, ".jsonl")));
    EXPECT_EQ(read.damage, "");
  }
  // The recovered journal is the killed one and its last line.
  const auto recovered_lines = read_lines(t.file(1, ".jsonl"));
  EXPECT_EQ(std::vector(recovered_lines.begin(), recovered_lines.end() - 1), journal_lines);

  // Nothing is left to do at the next start.
  EXPECT_TRUE(vfs::recover_kept_tests(t.station).empty());
}

// The record's save fails during the recovery: it is said, and the journal stays as the
// kill left it, for the next start.
TEST(KeptRecovery, AStepThatFailsLeavesTheExamForTheNextStart) {
  KilledTests t;
  const std::string record = t.keep_killed(1);
  fs::remove(t.file(1, ".OP4"));
  const std::string journal = read_bytes(t.file(1, ".jsonl"));
  pc::FileSyscalls failing_link = pc::host_file_syscalls();
  failing_link.link = [](const char*, const char*) { return errno = EIO, -1; };

  const auto done = vfs::recover_kept_tests(t.station, failing_link);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].said, "could not recover RECORDS\\12130001.OP4: Input/output error");
  EXPECT_FALSE(done[0].record_recovered);
  EXPECT_FALSE(fs::exists(t.file(1, ".OP4")));
  EXPECT_EQ(read_bytes(t.file(1, ".jsonl")), journal);

  const auto again = vfs::recover_kept_tests(t.station);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_TRUE(again[0].record_recovered);
  EXPECT_EQ(read_bytes(t.file(1, ".OP4")), record);
}

// In operator mode the summary is the console's first status line; in the tour nothing
// is set for the console.
TEST(KeptRecovery, TheConsoleOpensWithTheSummary) {
  for (const bool operator_mode : {false, true}) {
    SCOPED_TRACE(operator_mode);
    KilledTests t;
    t.keep_killed(1);
    fs::remove(t.file(1, ".OP4"));
    vfs::InstrumentState settings;
    settings.operator_mode = operator_mode;
    vfs::Instrument instrument(settings);
    const auto done = instrument.recover_at_start(t.station);
    ASSERT_EQ(done.size(), 1u);
    if (!operator_mode) {
      EXPECT_EQ(instrument.state.status, "");
      continue;
    }
    EXPECT_EQ(instrument.state.status, "Recovered RECORDS\\12130001.OP4 (7 entries) from its journal");
    EXPECT_THROW(vfs::run_operator_console(t.station, instrument.state), pc::StopRequest);
    EXPECT_EQ(instrument.state.status, "Recovered RECORDS\\12130001.OP4 (7 entries) from its journal");
  }
}

}  // namespace
