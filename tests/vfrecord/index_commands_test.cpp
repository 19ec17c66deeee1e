// vfrecord index, exams and subjects through the built tool: a folder of journals is
// indexed, listed newest first and filtered by subject and eye in each format; the
// index removed and rebuilt lists the same; a folder without an index, or with a file
// that is no index, is one line and status 1; a file that is no journal is named and
// left out.
#include <gtest/gtest.h>

#include <string>

#include "pc/json_value.h"
#include "support/exam_journal_text.h"
#include "tool_run.h"

namespace {

using namespace vfrecord_test;

// kFirst fills every subject member; kSecond has only an id, and the rest are null.
const std::string kFirst =
    R"({"id":"T-0001","family_name":"Test","given_name":"Ann","birth_date":"1960-05-01","age_years":65,"note":null})";
const std::string kSecond =
    R"({"id":"T-0002","family_name":null,"given_name":null,"birth_date":null,"age_years":null,"note":null})";

// Four journals: two for T-0001 (left and right eye), one for T-0002 (both eyes), and one with
// null subject and eye.
void write_exams(const Scratch& dir) {
  dir.write("12130001.jsonl", testing_support::exam_journal_text("12130001", kFirst, R"("left")", 3));
  dir.write("12140001.jsonl", testing_support::exam_journal_text("12140001", kFirst, R"("right")", 4));
  dir.write("12140002.jsonl", testing_support::exam_journal_text("12140002", kSecond, R"("both")", 4));
  dir.write("12150001.jsonl", testing_support::exam_journal_text("12150001", "null", "null", 5));
}

TEST(IndexCommands, IndexedExamsAreListedNewestFirstAndFiltered) {
  Scratch dir;
  write_exams(dir);
  const std::string folder = dir.path().string();
  const ToolRun indexed = run_vfrecord({"index", folder});
  EXPECT_EQ(indexed.status, 0) << indexed.err;
  // Indexing writes exams.sqlite into the folder itself and reports how many journals it took in.
  EXPECT_EQ(indexed.out, "4 exams indexed in " + (dir.path() / "exams.sqlite").string() + "\n");

  const ToolRun table = run_vfrecord({"exams", folder});
  EXPECT_EQ(table.status, 0) << table.err;
  // Newest first; the two exams started at the same moment appear with 12140002 before 12140001,
  // and a null subject or eye prints as "-".
  EXPECT_EQ(table.out,
            "started                   record        subject  eye    preset  duration_s  end\n"
            "2025-12-15T12:00:00+0100  12150001.OP4  -        -      6       2.5         complete\n"
            "2025-12-14T12:00:00+0100  12140002.OP4  T-0002   both   6       2.5         complete\n"
            "2025-12-14T12:00:00+0100  12140001.OP4  T-0001   right  6       2.5         complete\n"
            "2025-12-13T12:00:00+0100  12130001.OP4  T-0001   left   6       2.5         complete\n");

  // The subject filter leaves T-0001's two exams; in JSON, preset and age are numbers and duration
  // is a float.
  const ToolRun json = run_vfrecord({"exams", folder, "--subject", "T-0001", "--format", "json"});
  EXPECT_EQ(json.status, 0) << json.err;
  pc::JsonError error;
  const auto list = pc::parse_json(json.out, error);
  ASSERT_TRUE(list) << error.message();
  ASSERT_EQ(list->items.size(), 2u);
  const pc::JsonValue& newest = list->items[0];
  EXPECT_EQ(newest.member("record")->text, "12140001.OP4");
  EXPECT_EQ(newest.member("journal")->text, "12140001.jsonl");
  EXPECT_EQ(newest.member("subject")->text, "T-0001");
  EXPECT_EQ(newest.member("eye")->text, "right");
  EXPECT_EQ(newest.member("started")->text, "2025-12-14T12:00:00+0100");
  EXPECT_EQ(newest.member("preset")->as_integer(), 6);
  EXPECT_EQ(newest.member("duration_s")->as_float(), 2.5f);
  EXPECT_EQ(newest.member("end")->text, "complete");
  EXPECT_EQ(newest.member("age_years")->as_integer(), 65);
  EXPECT_EQ(list->items[1].member("record")->text, "12130001.OP4");

  // The subject and eye filters combine and leave only the left-eye exam; started_utc is noon at
  // +0100, which is 11:00 UTC.
  const ToolRun left = run_vfrecord({"exams", folder, "--subject", "T-0001", "--eye", "left", "--format", "csv"});
  EXPECT_EQ(left.out,
            "record,journal,subject,eye,age_years,started,started_utc,preset,test_mode,levels,points,duration_s,"
            "presentations,trials,values,end,station_version\n"
            "12130001.OP4,12130001.jsonl,T-0001,left,65,2025-12-13T12:00:00+0100,2025-12-13T11:00:00.000000Z,6,1,1,56,"
            "2.5,1,1,3,complete,0.1.0\n");

  const ToolRun subjects = run_vfrecord({"subjects", folder});
  EXPECT_EQ(subjects.status, 0) << subjects.err;
  // Subjects are counted per id with the date of the last exam; the exam without a subject is not
  // listed.
  EXPECT_EQ(subjects.out,
            "subject  family_name  given_name  exams  last_exam\n"
            "T-0001   Test         Ann         2      2025-12-14\n"
            "T-0002   -            -           1      2025-12-14\n");

  // The files are the truth: the index removed and rebuilt lists the same.
  fs::remove(dir.path() / "exams.sqlite");
  // Rebuilding from the same journals must reproduce both listings exactly.
  EXPECT_EQ(run_vfrecord({"index", folder}).status, 0);
  EXPECT_EQ(run_vfrecord({"exams", folder}).out, table.out);
  EXPECT_EQ(run_vfrecord({"subjects", folder}).out, subjects.out);
}

TEST(IndexCommands, NoIndexOrNoJournalIsOneLineAndStatusOne) {
  Scratch dir;
  const std::string folder = dir.path().string();
  for (const char* command : {"exams", "subjects"}) {
    const ToolRun r = run_vfrecord({command, folder});
    EXPECT_EQ(r.status, 1) << command;
    EXPECT_EQ(r.out, "");
    // The message gives the index's path and points to vfrecord index.
    EXPECT_EQ(r.err, std::string("vfrecord ") + command + ": " + (dir.path() / "exams.sqlite").string() +
                         ": unable to open database file (vfrecord index builds it from the journals)\n");
  }
  EXPECT_FALSE(fs::exists(dir.path() / "exams.sqlite"));  // listing never makes an index

  // 4096 bytes of 'x' are no database, so listing fails with status 1.
  dir.write("exams.sqlite", std::string(4096, 'x'));
  EXPECT_EQ(run_vfrecord({"exams", folder}).status, 1);

  write_exams(dir);
  // An empty journal makes index exit 1 and name that file, yet the four good journals are still
  // indexed, so the listing at the next step succeeds.
  dir.write("12160001.jsonl", "");
  const ToolRun indexed = run_vfrecord({"index", folder});
  EXPECT_EQ(indexed.status, 1);
  EXPECT_EQ(indexed.err,
            "vfrecord index: " + (dir.path() / "12160001.jsonl").string() + ": not indexed: no first line\n");
  EXPECT_EQ(run_vfrecord({"exams", folder, "--format", "json"}).status, 0);

  // A folder that does not exist is also one line on standard error and status 1.
  const ToolRun missing = run_vfrecord({"index", (dir.path() / "none").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1) << missing.err;
}

}  // namespace
