// The index of exams: a journal's row (the same journal gives the same row), the row
// through the index and back, filters and the newest-first order, subjects named by
// their newest exam whatever order the rows come in, a file for its owner only, and a
// file that is no index refused.
#include "exam/exam_index.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "exam/journal_reader.h"
#include "support/test_station.h"

namespace {

// Builds a journal's head line; `subject` and `eye` are spliced in as raw JSON, so passing "null"
// gives a JSON null and a quoted string gives a string, while `utc` and `local` fill utc_time and
// calendar_time.
std::string header(const std::string& subject, const std::string& eye, const std::string& utc,
                   const std::string& local) {
  return R"({"journal":"vfstation trials","format":1,"version":"0.1.0","record":"RECORDS\\12130001.OP4","preset":6,)"
         R"("test_mode":1,"levels":1,"points":56,"calendar_time":")" +
         local + R"(","utc_time":")" + utc + R"(","presentations":2,"full_length":true,"subject":)" + subject +
         R"(,"eye":)" + eye + "}\n";
}
// A complete subject; `age_years` is read into the row's own column rather than into the
// SubjectRow compared below.
const std::string kSubject =
    R"({"id":"T-0001","family_name":"Doe","given_name":"Jan","birth_date":"1960-05-01","age_years":65,"note":null})";
const std::string kTrial = R"({"trial":1,"point":45,"level":0,"key":32,"value":0.21,"ended":"key"})"
                           "\n";
// duration_ns 1500000000 is what the row's duration_s of 1.5 comes from (1.5e9 ns divided by 1e9).
const std::string kEnd = R"({"end":"complete","values":3,"entries":1,"duration_ns":1500000000})"
                         "\n";

// Reads `text` as a journal and makes its row with paths under /x/RECORDS; when no row comes back,
// the expectation fails the test and a default row is returned so the caller's comparisons still
// run.
vfs::ExamRow row_of(const std::string& text, const std::string& base) {
  const auto row = vfs::exam_row_from_journal(vfs::read_journal(text), "/x/RECORDS/" + base + ".OP4",
                                              "/x/RECORDS/" + base + ".jsonl");
  EXPECT_TRUE(row);
  return row.value_or(vfs::ExamRow{});
}

// Each column is checked against the journal built from `header`, `kTrial` and `kEnd`; the record
// and journal columns keep only the file names from the paths that `row_of` passes.
TEST(ExamRow, EveryColumnComesFromTheJournal) {
  const std::string text =
      header(kSubject, R"("left")", "2025-12-13T11:00:00.000000Z", "2025-12-13T12:00:00+0100") + kTrial + kEnd;
  const vfs::ExamRow row = row_of(text, "12130001");
  EXPECT_EQ(row.record, "12130001.OP4");
  EXPECT_EQ(row.journal, "12130001.jsonl");
  ASSERT_TRUE(row.subject);
  EXPECT_EQ(*row.subject, (vfs::SubjectRow{"T-0001", "Doe", "Jan", "1960-05-01", std::nullopt}));
  EXPECT_EQ(row.age_years, 65);
  EXPECT_EQ(row.eye, "left");
  EXPECT_EQ(row.preset, 6);
  EXPECT_EQ(row.points, 56);
  EXPECT_EQ(row.started, "2025-12-13T12:00:00+0100");
  EXPECT_EQ(row.started_utc, "2025-12-13T11:00:00.000000Z");
  EXPECT_EQ(row.duration_s, 1.5);
  EXPECT_EQ(row.presentations, 2);
  EXPECT_EQ(row.trials, 1);
  EXPECT_EQ(row.values, 3);
  EXPECT_EQ(row.end, "complete");
  EXPECT_EQ(row.station_version, "0.1.0");
  EXPECT_EQ(row.false_positives, std::nullopt);
  // Reading the same journal again gives an equal row.
  EXPECT_EQ(row, row_of(text, "12130001"));

  // A test that never ended, the tour's anonymous one, and no journal at all.
  const vfs::ExamRow unended = row_of(header("null", "null", "", "2025-12-13T12:00:00+0100") + kTrial, "12130002");
  // The head with null subject and eye, an empty utc_time and no end line: each of these columns
  // is absent rather than empty.
  EXPECT_EQ(unended.subject, std::nullopt);
  EXPECT_EQ(unended.eye, std::nullopt);
  EXPECT_EQ(unended.end, std::nullopt);
  EXPECT_EQ(unended.values, std::nullopt);
  EXPECT_FALSE(vfs::exam_row_from_journal(vfs::read_journal("no journal\n"), "A.OP4", "A.jsonl"));
}

TEST(ExamIndex, RowsGoInAndComeBackNewestFirst) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "exams.sqlite";
  const vfs::ExamRow a =
      row_of(header(kSubject, R"("left")", "2025-12-13T11:00:00.000000Z", "2025-12-13T12:00:00+0100") + kEnd, "A");
  const vfs::ExamRow b =
      row_of(header(kSubject, R"("right")", "2025-12-14T11:00:00.000000Z", "2025-12-14T12:00:00+0100") + kEnd, "B");
  // The tour's row: no subject and a calendar time that is no date, yet it is still listed,
  // ordered by its utc_time.
  const vfs::ExamRow tour = row_of(header("null", "null", "2025-12-15T11:00:00.000000Z", "x") + kTrial, "C");
  {
    vfs::ExamIndex index(file);
    index.upsert(a);
    index.upsert(tour);
    index.upsert(b);
    // The listing below has three rows, so upserting `a` a second time replaces its row.
    index.upsert(a);  // indexed again: the same row, not a second one
  }
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The index file is readable and writable by its owner only.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Opened with `false`: the missing-file case below shows this form creates no file.
  vfs::ExamIndex index(file, false);
  // Newest first by start: the tour (12-15), then `b` (12-14), then `a` (12-13).
  EXPECT_EQ(index.exams(), (std::vector<vfs::ExamRow>{tour, b, a}));
  EXPECT_EQ(index.exams({"T-0001", std::nullopt}), (std::vector<vfs::ExamRow>{b, a}));
  EXPECT_EQ(index.exams({"T-0001", "left"}), (std::vector<vfs::ExamRow>{a}));
  EXPECT_EQ(index.exams({"T-0002", std::nullopt}), (std::vector<vfs::ExamRow>{}));
  const auto subjects = index.subjects();
  // The tour has no subject, so only T-0001 is listed, with both its exams and the local start of
  // the newer one.
  ASSERT_EQ(subjects.size(), 1u);
  EXPECT_EQ(subjects[0].subject, *a.subject);
  EXPECT_EQ(subjects[0].exams, 2);
  EXPECT_EQ(subjects[0].last_started, "2025-12-14T12:00:00+0100");
  EXPECT_EQ(index.subject("T-0001"), a.subject);
  EXPECT_EQ(index.subject("T-0002"), std::nullopt);
}

TEST(ExamIndex, ASubjectIsNamedByTheirNewestExamInWhateverOrder) {
  const std::string renamed =
      R"({"id":"T-0001","family_name":"Roe","given_name":null,"birth_date":null,"age_years":null,"note":"moved"})";
  const vfs::ExamRow older =
      row_of(header(kSubject, R"("left")", "2025-12-13T11:00:00.000000Z", "2025-12-13") + kEnd, "A");
  const vfs::ExamRow newer =
      row_of(header(renamed, R"("left")", "2025-12-14T11:00:00.000000Z", "2025-12-14") + kEnd, "B");
  // Both insertion orders; either way the subject takes the name from the exam that started later,
  // not from the row upserted last.
  for (const bool newer_first : {false, true}) {
    testing_support::TempDir dir;
    vfs::ExamIndex index(dir.path() / "exams.sqlite");
    index.upsert_all(newer_first ? std::vector{newer, older} : std::vector{older, newer});
    EXPECT_EQ(index.subject("T-0001"), newer.subject) << newer_first;
  }
}

TEST(ExamIndex, AFileThatIsNoIndexIsRefused) {
  testing_support::TempDir dir;
  // A file of 4096 'x' bytes, a folder, and a missing file opened with `false` each throw
  // SqliteError.
  EXPECT_THROW(vfs::ExamIndex(dir.write("exams.sqlite", std::string(4096, 'x'))), vfs::SqliteError);
  std::filesystem::create_directory(dir.path() / "dir.sqlite");
  EXPECT_THROW(vfs::ExamIndex(dir.path() / "dir.sqlite"), vfs::SqliteError);
  EXPECT_THROW(vfs::ExamIndex(dir.path() / "missing.sqlite", false), vfs::SqliteError);
  // The failed open leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing.sqlite"));
}

}  // namespace
