// The operator mode through the headless harness: full-length tests kept in RECORDS with
// their journals (the same every headless run, their stamps dated), records written and
// read through the catalog, a journal that survives a kill and gives back its record at
// the next start, and a console that waits without using the processor.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "exam/utc_time.h"
#include "records/record_slot.h"
#include "support/console_status.h"
#include "support/file_changes.h"
#include "support/files.h"
#include "support/process_cpu.h"
#include "support/run_station.h"
#include "support/test_station.h"

namespace {

using testing_support::copy_station_dir;
using testing_support::Json;
using testing_support::last_console_status;
using testing_support::parse_json;
using testing_support::process_cpu_seconds;
using testing_support::read_bytes;
using testing_support::read_lines;
using testing_support::run_station;
using testing_support::run_station_watched;
using testing_support::StationRun;
using testing_support::TempDir;
using testing_support::wait_for_files;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The files of RECORDS by extension.
std::vector<fs::path> kept(const fs::path& station, const std::string& extension) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(station / "RECORDS", ec))
    if (e.path().extension() == extension) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

vfs::RecordSlot slot_of(const fs::path& file) {
  vfs::RecordSlot slot;
  const std::string bytes = read_bytes(file);
  std::copy_n(bytes.begin(), std::min(bytes.size(), slot.bytes.size()), slot.bytes.begin());
  return slot;
}

std::string repeat(const std::string& line, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += line + "\n";
  return out;
}

// Noon of 13 December 2025, so that the day is the 13th in every time zone.
const std::string kEpoch = "1765627200";

struct OperatorRun : ::testing::Test {
  TempDir dir;
  fs::path station = dir.path() / "st";
  void SetUp() override { copy_station_dir(station); }
};

TEST_F(OperatorRun, AFullLengthReactionTestShowsEveryPointThreeTimesAndIsKeptWithItsJournal) {
  auto r = run_station(station, "Right\nF3\nSpace\n" + repeat("timeout", 168),
                       {"--operator", "--subject", "P0001", "--eye", "right", "--epoch", kEpoch});
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_TRUE(r.of("bell").empty());

  const auto records = kept(station, ".OP4");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].filename(), "12130001.OP4");  // 13 December, the first of the day
  const vfs::RecordSlot slot = slot_of(records[0]);
  EXPECT_EQ(slot.value_count(), 504.0f);
  EXPECT_EQ(fs::file_size(records[0]), static_cast<std::uintmax_t>(vfs::record_file_length(504)));
  EXPECT_EQ(slot.test_code(), -6.0f);  // preset 6
  std::map<int, int> shown;
  for (std::size_t k = 0; k < 168; ++k) ++shown[slot.entry_point(k)];
  ASSERT_EQ(shown.size(), 56u);
  for (const auto& [point, times] : shown) EXPECT_EQ(times, 3) << "point " << point;

  const auto journal = read_lines(station / "RECORDS" / "12130001.jsonl");
  // The first line, the ready line, 168 trials and the last line.
  ASSERT_EQ(journal.size(), 171u);
  const auto head = parse_json(journal.front());
  ASSERT_TRUE(head);
  EXPECT_EQ((*head)["preset"].number(), 6);
  EXPECT_EQ((*head)["test_mode"].number(), 1);
  EXPECT_EQ((*head)["presentations"].number(), 3);
  EXPECT_EQ((*head)["frontend"].str(), "headless");
  const auto ready = parse_json(journal[1]);
  ASSERT_TRUE(ready) << journal[1];
  EXPECT_EQ((*ready)["ready"]["trials"].number(), 168);
  double last_onset = -1;
  for (std::size_t i = 1; i + 2 < journal.size(); ++i) {
    const auto trial = parse_json(journal[i + 1]);
    ASSERT_TRUE(trial) << journal[i + 1];
    EXPECT_EQ((*trial)["trial"].number(), static_cast<double>(i));
    EXPECT_EQ((*trial)["point"].number(), slot.entry_point(i - 1));
    EXPECT_EQ((*trial)["ended"].str(), "timeout");
    EXPECT_GT((*trial)["onset_ns"].number(), last_onset);
    last_onset = (*trial)["onset_ns"].number();
    // The reaction preset's intervals lie between 0 and 2 s.
    EXPECT_GE((*trial)["interval_ns"].number(), 0);
    EXPECT_LE((*trial)["interval_ns"].number(), 2e9);
    EXPECT_EQ(static_cast<float>((*trial)["time_s"].number()), slot.entry_time_s(i - 1));  // read back exactly
  }
  const auto end = parse_json(journal.back());
  ASSERT_TRUE(end);
  EXPECT_EQ((*end)["end"].str(), "complete");
  EXPECT_EQ((*end)["record"].str(), "RECORDS\\12130001.OP4");
  EXPECT_EQ(last_console_status(r).rfind("Test complete with 504 values; saved as RECORDS\\12130001.OP4", 0), 0u)
      << last_console_status(r);
}

// The subject and eye given on the command line go into the journal's first line, with
// the age at the test's date (--epoch); the journal, which holds personal data, is its
// owner's only, while the record keeps the mode it always had and names nobody.
TEST_F(OperatorRun, AJournalNamesTheSubjectAndEyeOfTheCommandLineAndIsItsOwnersOnly) {
  auto r = run_station(station, "Right\nF3\nSpace\ntimeout\nEsc\n",
                       {"--operator", "--epoch", kEpoch, "--subject", "P0001", "--eye", "left", "--birth-date",
                        "1960-05-01", "--subject-name", "Testperson, Anna"});
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const fs::path journal = station / "RECORDS" / "12130001.jsonl";
  const auto head = parse_json(read_lines(journal).at(0));
  ASSERT_TRUE(head);
  const Json& subject = (*head)["subject"];
  EXPECT_EQ(subject["id"].str(), "P0001");
  EXPECT_EQ(subject["family_name"].str(), "Testperson");
  EXPECT_EQ(subject["given_name"].str(), "Anna");
  EXPECT_EQ(subject["birth_date"].str(), "1960-05-01");
  EXPECT_EQ(subject["age_years"].number(), 65);  // on 13 December 2025
  EXPECT_TRUE(subject["note"].is_null());
  EXPECT_EQ((*head)["eye"].str(), "left");
  EXPECT_EQ(fs::status(journal).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  const std::string record = read_bytes(station / "RECORDS" / "12130001.OP4");
  EXPECT_EQ(record.find("P0001"), std::string::npos);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(static_cast<mode_t>(fs::status(station / "RECORDS" / "12130001.OP4").permissions() & fs::perms::all),
            0666 & ~mask);
  // Nothing of the subject in what the station says or logs.
  EXPECT_EQ(r.stderr_text.find("P0001"), std::string::npos);
  EXPECT_EQ(r.stderr_text.find("Testperson"), std::string::npos);
}

// Each character of a text as a line of a key script.
std::string typed_keys(std::string_view text) {
  std::string keys;
  for (char c : text) keys += std::string(1, c) + "\n";
  return keys;
}

// The console's subject row in its last snapshot.
std::string last_subject_row(const StationRun& r) {
  std::string row;
  for (const std::string& name : r.snapshots()) {
    auto snap = r.text_snapshot(name);
    if (snap && (*snap)["text"][21].str().find("F3/Enter: test") != std::string::npos) row = (*snap)["text"][19].str();
  }
  return row;
}

// Without a subject F3 opens the form first and Esc there runs no test; F9 chooses the
// subject (a missing eye named on the form's message line), and typing a subject's ID
// again fills in the names chosen for it before; the test then names it.
TEST_F(OperatorRun, TheSubjectFormChoosesWhomTheNextTestsExamine) {
  const std::string keys =
      "Right\nF3\nEsc\n"  // no test
      "F9\n" +
      typed_keys("P0001") + "Tab\n" + typed_keys("Test") +  // no eye yet
      "Enter\nl\nEnter\n"                                   // the eye: left
      "F9\n" +
      "Backspace\nBackspace\nBackspace\nBackspace\nBackspace\n" + typed_keys("P0002") +
      "Enter\n"  // another subject, unknown: no names
      "F9\nBackspace\nBackspace\nBackspace\nBackspace\nBackspace\n" +
      typed_keys("P0001") +
      "Tab\nEnter\n"  // the first again: filled in
      "F3\nSpace\ntimeout\nEsc\n";
  auto r = run_station(station, keys, {"--operator", "--epoch", kEpoch});
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const auto journals = kept(station, ".jsonl");
  ASSERT_EQ(journals.size(), 1u);  // the F3 cancelled on the form kept nothing
  const auto head = parse_json(read_lines(journals[0]).at(0));
  ASSERT_TRUE(head);
  EXPECT_EQ((*head)["subject"]["id"].str(), "P0001");
  EXPECT_EQ((*head)["subject"]["family_name"].str(), "Test");
  EXPECT_TRUE((*head)["subject"]["given_name"].is_null());
  EXPECT_EQ((*head)["eye"].str(), "left");
  EXPECT_NE(last_subject_row(r).find("Subject: P0001  Test   Eye: left"), std::string::npos) << last_subject_row(r);

  // The snapshots show the form's message for the missing eye and the F3 refused.
  bool eye_named = false, fill_in_said = false, refused = false;
  for (const std::string& name : r.snapshots()) {
    auto snap = r.text_snapshot(name);
    if (!snap) continue;
    eye_named = eye_named || (*snap)["text"][15].str().find("Eye: right, left or both") != std::string::npos;
    fill_in_said = fill_in_said || (*snap)["text"][15].str().find("A known subject") != std::string::npos;
    refused = refused || (*snap)["text"][22].str().find("No test: choose the subject") != std::string::npos;
  }
  EXPECT_TRUE(eye_named);
  EXPECT_TRUE(fill_in_said);
  EXPECT_TRUE(refused);
}

// F3 with a RECORDS that cannot keep the test: refused there, before the test's graphics
// mode shows the subject anything, with the bell and the real reason on the status line
// and on standard error; nothing is left in RECORDS.
struct Unkeepable {
  const char* name;
  std::function<void(const fs::path& records)> make;
  std::string reason;
};

void expect_refused_at_f3(const fs::path& station, const Unkeepable& c) {
  SCOPED_TRACE(c.name);
  c.make(station / "RECORDS");
  auto r =
      run_station(station, "Right\nF3\n", {"--operator", "--subject", "P0001", "--eye", "right", "--epoch", kEpoch});
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_EQ(last_console_status(r), "Test not started: " + c.reason);
  EXPECT_NE(r.stderr_text.find("vfstation: test not started: " + c.reason + "\n"), std::string::npos) << r.stderr_text;
  EXPECT_EQ(r.of("bell").size(), 1u);
  for (const auto& e : r.of("mode")) EXPECT_EQ(e["mode"].number(), 3) << "a graphics mode was entered";
  EXPECT_TRUE(kept(station, ".jsonl").empty());
  EXPECT_TRUE(kept(station, ".OP4").empty());
}

TEST_F(OperatorRun, ATestThatCannotBeKeptIsRefusedAtF3) {
  expect_refused_at_f3(station,
                       {"a file named RECORDS", [](const fs::path& records) { std::ofstream(records) << "a file"; },
                        "RECORDS is not a folder"});
}

TEST_F(OperatorRun, ATestThatCannotBeKeptInAReadOnlyFolderIsRefusedAtF3) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "skipped: running as root, whom a read-only folder does not stop (a journal that "
                    "cannot be made is refused in KeptTest.AnOperatorsTestThatCannotBeKeptIsNotStarted)";
  expect_refused_at_f3(station, {"a read-only RECORDS",
                                 [](const fs::path& records) {
                                   fs::create_directory(records);
                                   ::chmod(records.c_str(), 0555);
                                 },
                                 "RECORDS: Permission denied"});
}

// Esc or F10 on the ready screen cancel the test before anything of it is set up: no
// file in RECORDS, the current record as it was, and the status line says so.
TEST_F(OperatorRun, CancellingOnTheReadyScreenKeepsNothing) {
  for (const char* key : {"Esc", "F10"}) {
    SCOPED_TRACE(key);
    TempDir run_dir;
    const fs::path st = run_dir.path() / "st";
    copy_station_dir(st);
    auto r = run_station(st, std::string("Right\nF3\n") + key + "\nF2\n",
                         {"--operator", "--subject", "P0001", "--eye", "right", "--epoch", kEpoch});
    ASSERT_EQ(r.status, 0) << r.stderr_text;
    std::error_code ec;
    EXPECT_TRUE(!fs::exists(st / "RECORDS") || fs::is_empty(st / "RECORDS", ec));
    // F2 after it finds no record to show: the test wrote none into memory either.
    EXPECT_EQ(last_console_status(r), "No record to show: run a test (F3) or read one (F6).");
    std::vector<std::string> statuses;
    for (const std::string& name : r.snapshots()) {
      auto snap = r.text_snapshot(name);
      if (snap &&
          (*snap)["text"][22].str().find("Test cancelled on its ready screen; nothing kept.") != std::string::npos)
        statuses.push_back(name);
    }
    EXPECT_FALSE(statuses.empty());
    // The operator's title showed the ready screen only, then the host's own again.
    ASSERT_EQ(r.of("progress").size(), 2u);
    EXPECT_EQ(r.of("progress")[1]["text"].str(), "");
  }
}

TEST_F(OperatorRun, OnePresentationOfTheFourLevelRampPresetCoversEveryPairOnce) {
  // Preset 5: down four rows of the first column; every ramp trial answered at once.
  auto r =
      run_station(station, repeat("Down", 4) + "F3\n" + repeat("Space", 33),
                  {"--operator", "--subject", "P0001", "--eye", "right", "--presentations", "1", "--epoch", kEpoch});
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const auto records = kept(station, ".OP4");
  ASSERT_EQ(records.size(), 1u);
  const vfs::RecordSlot slot = slot_of(records[0]);
  ASSERT_EQ(slot.value_count(), 96.0f);
  std::set<std::pair<int, int>> pairs;
  for (std::size_t k = 0; k < 32; ++k) pairs.insert({slot.entry_point(k), slot.entry_level(k)});
  EXPECT_EQ(pairs.size(), 32u);
  for (const auto& [point, level] : pairs) {
    EXPECT_TRUE(point >= 1 && point <= 8) << point;
    EXPECT_TRUE(level >= 0 && level <= 3) << level;
  }
  const auto journal = read_lines(kept(station, ".jsonl").at(0));
  // The first line, the ready line, then for each trial the key that answered it and the
  // trial, the last.
  ASSERT_EQ(journal.size(), 67u);
  const auto ready = parse_json(journal[1]);
  ASSERT_TRUE(ready);
  EXPECT_EQ((*ready)["ready"]["key"].number(), 32);
  EXPECT_EQ((*ready)["ready"]["trials"].number(), 32);
  const auto key = parse_json(journal[2]);
  ASSERT_TRUE(key);
  EXPECT_EQ((*key)["key_event"]["did"].str(), "answered");
  const auto trial = parse_json(journal[3]);
  ASSERT_TRUE(trial);
  EXPECT_EQ((*trial)["ended"].str(), "key");
  EXPECT_EQ((*trial)["key"].number(), 32);
}

// A headless run's journal is the same every run: its stamps are the virtual clock's,
// and the calendar they fall on is --epoch on that clock. Its first line dates its
// monotonic stamp, its last line the end, with the duration between the two.
TEST_F(OperatorRun, AHeadlessJournalIsTheSameEveryRunAndDatesItsStamps) {
  const std::string keys = "Right\nF3\nSpace\ntimeout\ntimeout\nEsc\n";
  auto r = run_station(station, keys, {"--operator", "--subject", "P0001", "--eye", "right", "--epoch", kEpoch});
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const fs::path again = dir.path() / "again";
  copy_station_dir(again);
  auto r2 = run_station(again, keys, {"--operator", "--subject", "P0001", "--eye", "right", "--epoch", kEpoch});
  ASSERT_EQ(r2.status, 0) << r2.stderr_text;
  const auto journals = kept(station, ".jsonl");
  ASSERT_EQ(journals.size(), 1u);
  EXPECT_EQ(read_bytes(journals[0]), read_bytes(kept(again, ".jsonl").at(0)));

  const auto journal = read_lines(journals[0]);
  ASSERT_GE(journal.size(), 4u);
  const auto head = parse_json(journal.front());
  const auto end = parse_json(journal.back());
  ASSERT_TRUE(head && end);
  const auto start_ns = static_cast<int64_t>((*head)["clock_ns"].number());
  EXPECT_GE(start_ns, 0);
  EXPECT_EQ((*head)["utc_time"].str(), vfs::utc_time_text(std::stoll(kEpoch) * 1'000'000'000 + start_ns));
  EXPECT_EQ((*head)["luminance"].size(), 64u);
  EXPECT_EQ((*head)["test_palette"].size(), 16u);
  const auto end_ns = static_cast<int64_t>((*end)["clock_ns"].number());
  EXPECT_EQ((*end)["utc_time"].str(), vfs::utc_time_text(std::stoll(kEpoch) * 1'000'000'000 + end_ns));
  EXPECT_EQ((*end)["duration_ns"].number(), static_cast<double>(end_ns - start_ns));
  EXPECT_GT(end_ns, start_ns);
}

TEST_F(OperatorRun, TheCatalogWritesUnderATypedNameOnceAndReadsAChosenSample) {
  // F6 and Enter read the first sample of the catalog and show its diagram; Esc closes it.
  // F7, F, a new name of 12 characters and Enter twice write the record under it; the
  // same again is refused.
  const std::string write_as = "F7\nF\n" + std::string("S\nU\nB\nJ\nE\nC\nT\n1\n.\nO\nP\n4\n") + "Enter\nEnter\n";
  // Points, help and the diagnosis menu first, each closed with Esc.
  auto r = run_station(station, "F5\nEsc\nF1\nEsc\nF8\nEsc\nF6\nEnter\nEsc\n" + write_as + write_as,
                       {"--operator", "--subject", "P0001", "--eye", "right", "--epoch", kEpoch});
  ASSERT_EQ(r.status, 0) << r.stderr_text;

  const fs::path written = station / "SUBJECT1.OP4";
  ASSERT_TRUE(fs::exists(written));
  EXPECT_EQ(read_bytes(written), read_bytes(station / "EL1D0209.OP4"));
  EXPECT_EQ(r.of("bell").size(), 1u);
  EXPECT_EQ(last_console_status(r), "Not saved as SUBJECT1.OP4: a file of that name exists");

  // The sample's diagram was shown in the graphics mode of the results.
  bool graphics = false;
  for (const auto& e : r.of("mode")) graphics = graphics || e["mode"].number() == 16;
  EXPECT_TRUE(graphics);
  // Nothing of the console or of what it opened waited with a time-out.
  EXPECT_TRUE(r.of("wait_key").empty());
}

TEST_F(OperatorRun, F4RunsTheTourOnceAndComesBack) {
  auto r = run_station(station, "F4\nF10\n", {"--operator", "--subject", "P0001", "--eye", "right", "--epoch", kEpoch});
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  // The tour's head wait, with its time-out, ended by F10; then the console again.
  const auto waits = r.of("wait_key");
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(waits[0]["timeout"].number(), 1000);
  EXPECT_EQ(last_console_status(r), "The tour ended; the console is back.");
}

TEST_F(OperatorRun, AKilledTestLeavesAJournalOfWholeLinesAndTheNextStartRecoversItsRecord) {
  // The real clock names the files by today's date.
  auto journal_lines = [&] {
    const auto journals = kept(station, ".jsonl");
    return journals.empty() ? std::vector<std::string>{} : read_lines(journals.front());
  };
  auto r = run_station_watched(station, "Right\nF3\nSpace\nwait 600s\n",
                               {"--operator", "--subject", "P0001", "--eye", "right", "--clock", "real"},
                               [&](pid_t pid, const fs::path&) {
                                 // Killed once three trials have ended (each takes under 4 s).
                                 wait_for_files(
                                     station, [&] { return journal_lines().size() >= 5; }, 120s);
                                 ::kill(pid, SIGKILL);
                               });
  EXPECT_EQ(r.status, 128 + SIGKILL);
  const auto journal = journal_lines();
  ASSERT_GE(journal.size(), 5u);
  // The first line, the ready line, then the trials.
  const std::size_t trials = journal.size() - 2;
  for (std::size_t i = 0; i < journal.size(); ++i) {
    const auto line = parse_json(journal[i]);
    ASSERT_TRUE(line) << journal[i];
    if (i == 1) {
      EXPECT_TRUE(line->has("ready")) << journal[i];
    }
    if (i > 1) {
      EXPECT_EQ((*line)["trial"].number(), static_cast<double>(i - 1));
    }
  }
  // The journal only: no record yet, and no temporary file of one.
  std::error_code ec;
  int files = 0;
  for (const auto& e : fs::directory_iterator(station / "RECORDS", ec)) {
    EXPECT_EQ(e.path().extension(), ".jsonl") << e.path();
    ++files;
  }
  EXPECT_EQ(files, 1);

  // The next start writes the record from the journal, says so on stderr and on the
  // console's status line, and ends the journal.
  const fs::path journal_file = kept(station, ".jsonl").at(0);
  const std::string base = journal_file.stem().string();
  const std::string record_path = "RECORDS\\" + base + ".OP4";
  const std::string said = "recovered " + record_path + " (" + std::to_string(trials) + " entries) from its journal";
  auto again = run_station(station, "", {"--operator"});
  ASSERT_EQ(again.status, 0) << again.stderr_text;
  EXPECT_NE(again.stderr_text.find("vfstation: " + said + "\n"), std::string::npos) << again.stderr_text;
  EXPECT_EQ(last_console_status(again), "R" + said.substr(1));
  const vfs::RecordSlot slot = slot_of(station / "RECORDS" / (base + ".OP4"));
  ASSERT_EQ(slot.value_count(), static_cast<float>(3 * trials));
  EXPECT_EQ(fs::file_size(station / "RECORDS" / (base + ".OP4")),
            static_cast<std::uintmax_t>(vfs::record_file_length(3 * static_cast<int64_t>(trials))));
  EXPECT_EQ(slot.test_code(), -6.0f);  // preset 6
  for (std::size_t i = 0; i < trials; ++i) {
    const auto trial = parse_json(journal[i + 2]);
    ASSERT_TRUE(trial);
    EXPECT_EQ(slot.entry_point(i), (*trial)["point"].number()) << i;
    EXPECT_EQ(slot.entry_level(i), (*trial)["level"].number()) << i;
    EXPECT_EQ(slot.entry_value(i), static_cast<float>((*trial)["value"].number())) << i;
    EXPECT_EQ(slot.entry_time_s(i), static_cast<float>((*trial)["time_s"].number())) << i;
  }
  const auto ended = read_lines(journal_file);
  ASSERT_EQ(ended.size(), journal.size() + 1);
  const auto end = parse_json(ended.back());
  ASSERT_TRUE(end);
  EXPECT_EQ((*end)["end"].str(), "recovered");
  EXPECT_EQ((*end)["record"].str(), record_path);
  EXPECT_EQ((*end)["entries"].number(), static_cast<double>(trials));
}

// A stop signal during a test ends the run whole: the trials done so far are kept as a
// record beside a journal that says the test was stopped, and the status names the signal.
TEST_F(OperatorRun, AStopSignalDuringATestKeepsItsTrials) {
  for (int sig : {SIGTERM, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(sig);
    TempDir run_dir;
    const fs::path st = run_dir.path() / "st";
    copy_station_dir(st);
    auto journal_lines = [&] {
      const auto journals = kept(st, ".jsonl");
      return journals.empty() ? std::vector<std::string>{} : read_lines(journals.front());
    };
    auto r = run_station_watched(st, "Right\nF3\nSpace\nwait 600s\n",
                                 {"--operator", "--subject", "P0001", "--eye", "right", "--clock", "real"},
                                 [&](pid_t pid, const fs::path&) {
                                   // Signalled once two trials have ended (each takes under 4 s).
                                   wait_for_files(
                                       st, [&] { return journal_lines().size() >= 4; }, 120s);
                                   ::kill(pid, sig);
                                 });
    EXPECT_EQ(r.status, 128 + sig) << r.stderr_text;
    ASSERT_EQ(r.of("end").size(), 1u);
    EXPECT_EQ(r.of("end")[0]["why"].str(), "signal");
    const auto records = kept(st, ".OP4");
    ASSERT_EQ(records.size(), 1u);
    const auto journal = journal_lines();
    ASSERT_GE(journal.size(), 5u);  // the head, the ready line, two trials or more, the end
    const auto end = parse_json(journal.back());
    ASSERT_TRUE(end);
    EXPECT_EQ((*end)["end"].str(), "stopped");
    EXPECT_EQ((*end)["entries"].number(), static_cast<double>(journal.size() - 3));
    EXPECT_EQ(slot_of(records[0]).value_count(), 3.0f * static_cast<float>(journal.size() - 3));
  }
}

// Down, two seconds of nothing, Up: the processor time the program used from reading
// Down to reading Up is the idle console's (and one redraw), whatever its start-up cost,
// the sanitizers or other programs on the machine.
TEST_F(OperatorRun, TheIdleConsoleWaitsWithoutUsingTheProcessor) {
  auto keys_read = [](const fs::path& dump) {
    std::size_t n = 0;
    for (const std::string& line : read_lines(dump / "events.jsonl")) {
      const auto event = parse_json(line);
      if (event && (*event)["ev"].str() == "read_key") ++n;
    }
    return n;
  };
  std::optional<double> at_down;
  std::optional<double> at_up;
  auto r = run_station_watched(station, "Down\nwait 2s\nUp\n", {"--operator", "--clock", "real"},
                               [&](pid_t pid, const fs::path& dump) {
                                 // Down is two bytes (0 and its scan code); Up's first ends the idle time.
                                 if (wait_for_files(
                                         dir.path(), [&] { return keys_read(dump) >= 2; }, 60s))
                                   at_down = process_cpu_seconds(pid);
                                 if (wait_for_files(
                                         dir.path(), [&] { return keys_read(dump) >= 3; }, 60s))
                                   at_up = process_cpu_seconds(pid);
                               });
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  ASSERT_TRUE(at_down && at_up) << "the keys were not read";
  // A console that polled would spend most of the two seconds on the processor.
  EXPECT_LT(*at_up - *at_down, 0.25);
}

// Ending the program asks once on the status line: Y, y or the Cyrillic letter on the
// Y key end it (F5 behind them is never read), any other key stays (F5 shows the points
// in the graphics mode).
TEST_F(OperatorRun, EndingTheProgramAsksAndOnlyYesEnds) {
  struct Case {
    const char* quit;
    const char* answer;
    bool ends;
  };
  const Case cases[] = {{"Esc", "Y", true},  {"F10", "y", true},    {"Esc", "Н", true},   {"F10", "н", true},
                        {"Esc", "n", false}, {"Esc", "Esc", false}, {"F10", "F10", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.quit) + " then " + c.answer);
    TempDir run_dir;
    const fs::path st = run_dir.path() / "st";
    copy_station_dir(st);
    auto r = run_station(st, std::string(c.quit) + "\n" + c.answer + "\nF5\n",
                         {"--operator", "--subject", "P0001", "--eye", "right", "--epoch", kEpoch});
    ASSERT_EQ(r.status, 0) << r.stderr_text;
    bool asked = false;
    for (const std::string& name : r.snapshots()) {
      auto snap = r.text_snapshot(name);
      asked = asked || (snap && (*snap)["text"][22].str().find("End the program? Y ends, any other key stays.") !=
                                    std::string::npos);
    }
    EXPECT_TRUE(asked);
    EXPECT_EQ(r.of("mode").size() > 1, !c.ends);
  }
}

TEST_F(OperatorRun, TheQuitQuestionWarnsOfARecordThatIsSavedNowhere) {
  // A sample from the diagnosis menu: its results, then straight back to the console
  // (no closing pause with a time-out); the record is not saved anywhere.
  auto sample = run_station(station, "F8\nA\nEsc\nF10\n",
                            {"--operator", "--subject", "P0001", "--eye", "right", "--epoch", kEpoch});
  ASSERT_EQ(sample.status, 0) << sample.stderr_text;
  EXPECT_TRUE(sample.of("wait_key").empty());
  EXPECT_EQ(last_console_status(sample), "Record not saved anywhere. End the program? Y ends, any other key stays.");
  // The same sample written under a new name is saved.
  auto written = run_station(station, "F8\nA\nEsc\nF7\nF\nS\n.\nO\nP\n4\nEnter\nEnter\nF10\n",
                             {"--operator", "--subject", "P0001", "--eye", "right", "--epoch", kEpoch});
  ASSERT_EQ(written.status, 0) << written.stderr_text;
  EXPECT_TRUE(fs::exists(station / "S.OP4"));
  EXPECT_EQ(last_console_status(written), "End the program? Y ends, any other key stays.");
}

// F7 and F: the first character typed replaces the proposed name (no remnant of it
// after a shorter one), with the cursor shown in the field before any key.
TEST_F(OperatorRun, ATypedNameReplacesTheProposedOne) {
  auto r = run_station(station, "F6\nEnter\nEsc\nF7\nF\nJ\nD\n.\nO\nP\n4\nEnter\nEnter\n",
                       {"--operator", "--subject", "P0001", "--eye", "right", "--epoch", kEpoch});
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_TRUE(fs::exists(station / "JD.OP4"));
  EXPECT_EQ(last_console_status(r), "Record saved as JD.OP4");
  // The first snapshot with the cursor on: the File field's first place, still empty of
  // typed text.
  for (const std::string& name : r.snapshots()) {
    auto snap = r.text_snapshot(name);
    if (!snap || !(*snap)["cursor"]["visible"].boolean()) continue;
    EXPECT_NE((*snap)["text"][7].str().find("EL1D0209.OP4"), std::string::npos);
    EXPECT_EQ((*snap)["cursor"]["row"].number(), 8);
    EXPECT_EQ((*snap)["cursor"]["col"].number(), 35);
    break;
  }
}

// The operator's help page, description rows and key bar come from op_help.ini and
// op_menu.ini, and from the same texts built in when those files are missing; the row
// of the console's keys is one colour from frame to frame.
TEST_F(OperatorRun, TheConsoleShowsTheOperatorsOwnTexts) {
  for (const bool files : {true, false}) {
    SCOPED_TRACE(files ? "shipped files" : "built-in texts");
    TempDir run_dir;
    const fs::path st = run_dir.path() / "st";
    copy_station_dir(st);
    if (!files) {
      fs::remove(st / "op_help.ini");
      fs::remove(st / "op_menu.ini");
    }
    auto r = run_station(st, "F1\nEsc\n", {"--operator", "--subject", "P0001", "--eye", "right", "--epoch", kEpoch});
    ASSERT_EQ(r.status, 0) << r.stderr_text;
    bool help_shown = false;
    std::optional<Json> console;
    for (const std::string& name : r.snapshots()) {
      auto snap = r.text_snapshot(name);
      if (!snap) continue;
      std::string page;
      for (int row = 0; row < 25; ++row) page += (*snap)["text"][static_cast<std::size_t>(row)].str() + "\n";
      if (page.find("OPERATOR HELP") != std::string::npos) {
        help_shown = true;
        EXPECT_EQ(page.find("discards its record"), std::string::npos);
        EXPECT_EQ(page.find("ends by itself after"), std::string::npos);
      }
      if ((*snap)["text"][21].str().find("F3/Enter: test") != std::string::npos) console = *snap;
    }
    EXPECT_TRUE(help_shown);
    ASSERT_TRUE(console);
    const std::string description = (*console)["text"][3].str();
    EXPECT_NE(description.find("Operator console"), std::string::npos) << description;
    const std::string bar = (*console)["text"][24].str();
    for (const char* label : {"F4Tour", "F5Points", "F8Diagn.", "F9Subj.", "F0Exit"})
      EXPECT_NE(bar.find(label), std::string::npos) << label << " in " << bar;
    EXPECT_EQ(bar.find("Start"), std::string::npos) << bar;
    // Two hex digits a cell.
    const std::string attrs = (*console)["attr"][21].str();
    ASSERT_EQ(attrs.size(), 160u);
    for (std::size_t column = 2; column <= 77; ++column)
      EXPECT_EQ(attrs.substr(2 * column, 2), attrs.substr(4, 2)) << "column " << column;
  }
}

}  // namespace
