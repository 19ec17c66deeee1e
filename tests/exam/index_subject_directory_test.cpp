// The known subjects from the index: a subject of an indexed exam is found with the
// names of their newest exam, one chosen during the run before the index's, and a
// missing or damaged index knows no one and is not made.
#include "exam/index_subject_directory.h"

#include <gtest/gtest.h>

#include "exam/exam_index.h"
#include "support/test_station.h"

namespace {

vfs::ExamRow exam_of(const std::string& record, const vfs::SubjectRow& subject, const std::string& utc) {
  vfs::ExamRow row;
  row.record = record;
  row.journal = record + ".jsonl";
  row.subject = subject;
  row.started_utc = utc;
  return row;
}

TEST(IndexSubjectDirectory, FindsTheIndexsSubjectsAfterThoseChosenInTheRun) {
  testing_support::TempDir dir;
  vfs::IndexSubjectDirectory directory(dir.path());
  EXPECT_EQ(directory.find("T-0001"), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / vfs::kExamIndexFile));

  {
    vfs::ExamIndex index(dir.path() / vfs::kExamIndexFile);
    index.upsert(exam_of("A.OP4", {"T-0001", "Old", std::nullopt, "1960-05-01", std::nullopt}, "2025-12-13"));
    index.upsert(exam_of("B.OP4", {"T-0001", "New", "Ann", "1960-05-01", "glasses"}, "2025-12-14"));
  }
  EXPECT_EQ(directory.find("T-0001"), (vfs::Subject{"T-0001", "New", "Ann", "1960-05-01", "glasses"}));
  EXPECT_EQ(directory.find("T-000"), std::nullopt);

  const vfs::Subject chosen{"T-0001", "Newer", std::nullopt, std::nullopt, std::nullopt};
  directory.remember(chosen);
  EXPECT_EQ(directory.find("T-0001"), chosen);
}

TEST(IndexSubjectDirectory, ADamagedIndexKnowsNoOne) {
  testing_support::TempDir dir;
  dir.write(std::string(vfs::kExamIndexFile), std::string(4096, 'x'));
  vfs::IndexSubjectDirectory directory(dir.path());
  EXPECT_EQ(directory.find("T-0001"), std::nullopt);
}

}  // namespace
