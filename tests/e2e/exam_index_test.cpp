// The index of exams through the station and the record tool: an operator's test run
// headless is in RECORDS/exams.sqlite as its journal reads, `vfrecord exams` lists it,
// and the index removed and rebuilt by `vfrecord index` lists the same; an index that
// cannot be written leaves the exam whole and says so on the console's status line.
#include <gtest/gtest.h>

#include <string>

#include "records/record_slot.h"
#include "support/console_status.h"
#include "support/files.h"
#include "support/run_station.h"
#include "support/test_station.h"
#include "vfrecord/tool_run.h"

namespace {

using testing_support::copy_station_dir;
using testing_support::last_console_status;
using testing_support::read_bytes;
using testing_support::run_station;
using testing_support::StationRun;
using testing_support::TempDir;
namespace fs = std::filesystem;

// Noon of 13 December 2025, so that the day is the 13th in every time zone.
const std::string kEpoch = "1765627200";

std::string one_full_test() {
  std::string script = "Right\nF3\nSpace\n";
  for (int i = 0; i < 168; ++i) script += "timeout\n";
  return script;
}

struct IndexedRun : ::testing::Test {
  TempDir dir;
  fs::path station = dir.path() / "st";
  fs::path records = station / "RECORDS";
  void SetUp() override { copy_station_dir(station); }
};

TEST_F(IndexedRun, AnOperatorsTestIsListedAndTheRebuiltIndexListsTheSame) {
  const auto r = run_station(
      station, one_full_test(),
      {"--operator", "--epoch", kEpoch, "--subject", "P0001", "--eye", "left", "--birth-date", "1960-05-01"});
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_EQ(last_console_status(r), "Test complete with 504 values; saved as RECORDS\\12130001.OP4");

  const auto listed =
      vfrecord_test::run_vfrecord({"exams", records.string(), "--subject", "P0001", "--format", "json"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  const auto list = testing_support::parse_json(listed.out);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 1u);
  const auto exam = (*list)[0];
  EXPECT_EQ(exam["record"].str(), "12130001.OP4");
  EXPECT_EQ(exam["journal"].str(), "12130001.jsonl");
  EXPECT_EQ(exam["subject"].str(), "P0001");
  EXPECT_EQ(exam["eye"].str(), "left");
  EXPECT_EQ(exam["age_years"].number(), 65);
  EXPECT_EQ(exam["preset"].number(), 6);
  EXPECT_EQ(exam["values"].number(), 504);
  EXPECT_EQ(exam["end"].str(), "complete");
  EXPECT_EQ(exam["started"].str().rfind("2025-12-13T", 0), 0u) << exam["started"].str();

  fs::remove(records / "exams.sqlite");
  const auto rebuilt = vfrecord_test::run_vfrecord({"index", records.string()});
  EXPECT_EQ(rebuilt.status, 0) << rebuilt.err;
  EXPECT_EQ(vfrecord_test::run_vfrecord({"exams", records.string(), "--subject", "P0001", "--format", "json"}).out,
            listed.out);
  // Another subject has no exams here.
  EXPECT_EQ(vfrecord_test::run_vfrecord({"exams", records.string(), "--subject", "P0002", "--format", "json"}).out,
            "[]\n");
}

TEST_F(IndexedRun, AnIndexThatCannotBeWrittenLeavesTheExamWholeAndSaysSo) {
  fs::create_directories(records / "exams.sqlite");
  const auto r =
      run_station(station, one_full_test(), {"--operator", "--epoch", kEpoch, "--subject", "P0001", "--eye", "right"});
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const std::string status = last_console_status(r);
  EXPECT_EQ(status.rfind("Index not updated: ", 0), 0u) << status;
  EXPECT_NE(status.find("; run vfrecord index"), std::string::npos) << status;
  EXPECT_EQ(fs::file_size(records / "12130001.OP4"), static_cast<std::uintmax_t>(vfs::record_file_length(504)));
  EXPECT_NE(read_bytes(records / "12130001.jsonl").find("\"end\":\"complete\""), std::string::npos);
}

}  // namespace
