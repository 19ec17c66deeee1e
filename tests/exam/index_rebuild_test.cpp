// Rebuilding the index from the journals: the same rows the station wrote one by one,
// a journal that is none passed over by name, and a rebuild failed or killed at each of
// its system calls leaving the exams' files as they were and the old index or the whole
// new one, after which the next rebuild is whole.
#include "exam/index_rebuild.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "exam/exam_index.h"
#include "exam/journal_reader.h"
#include "pc/failing_syscalls.h"
#include "support/exam_journal_text.h"
#include "support/test_station.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

const std::string kSubject = R"({"id":"T-0001","family_name":"Doe","given_name":null,"birth_date":null,"note":null})";

// Three exams' files: two of one subject, one of the tour.
std::map<std::string, std::string> exam_files() {
  return {{"12130001.jsonl", testing_support::exam_journal_text("12130001", kSubject, R"("left")", 3)},
          {"12130001.OP4", "record one"},
          {"12140001.jsonl", testing_support::exam_journal_text("12140001", kSubject, R"("right")", 4)},
          {"12140001.OP4", "record two"},
          {"12150001.jsonl", testing_support::exam_journal_text("12150001", "null", "null", 5)},
          {"12150001.OP4", "record three"}};
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_all(const TempDir& dir, const std::map<std::string, std::string>& files) {
  for (const auto& [name, bytes] : files) dir.write(name, bytes);
}

// The rows as the station writes them, right after each test is kept.
std::vector<vfs::ExamRow> station_rows(const TempDir& dir, const std::vector<std::string>& bases) {
  std::vector<vfs::ExamRow> rows;
  for (const std::string& base : bases) {
    const auto journal = vfs::read_journal_file(dir.path() / (base + ".jsonl"));
    rows.push_back(*vfs::exam_row_from_journal(*journal, "RECORDS\\" + base + ".OP4", base + ".jsonl"));
  }
  return rows;
}

std::vector<vfs::ExamRow> listing(const fs::path& dir) {
  vfs::ExamIndex index(dir / vfs::kExamIndexFile, false);
  return index.exams();
}

std::vector<std::string> entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(IndexRebuild, GivesTheRowsTheStationWroteAndPassesOverWhatIsNoJournal) {
  TempDir dir;
  write_all(dir, exam_files());
  {
    vfs::ExamIndex index(dir.path() / vfs::kExamIndexFile);
    for (const vfs::ExamRow& row : station_rows(dir, {"12130001", "12140001", "12150001"})) index.upsert(row);
  }
  const std::vector<vfs::ExamRow> written = listing(dir.path());
  ASSERT_EQ(written.size(), 3u);

  fs::remove(dir.path() / vfs::kExamIndexFile);
  dir.write("12160001.jsonl", "not a journal\n");
  // A tour's demonstration is no exam: the station indexes none, nor does the rebuild.
  std::string tour = testing_support::exam_journal_text("12170001", "null", "null", 7);
  tour.insert(tour.find(R"("presentations")"), R"("full_length":false,)");
  dir.write("12170001.jsonl", tour);
  const vfs::IndexRebuild rebuilt = vfs::rebuild_exam_index(dir.path());
  EXPECT_EQ(rebuilt.failure, "");
  EXPECT_EQ(rebuilt.exams, 3u);
  const std::vector<vfs::PassedOver> passed_over = {{"12160001.jsonl", "line 1: not JSON: unknown word at byte 0"}};
  EXPECT_EQ(rebuilt.passed_over, passed_over);
  EXPECT_EQ(listing(dir.path()), written);

  // A damaged index is replaced as a whole.
  dir.write(std::string(vfs::kExamIndexFile), std::string(4096, 'x'));
  EXPECT_EQ(vfs::rebuild_exam_index(dir.path()).failure, "");
  EXPECT_EQ(listing(dir.path()), written);
}

// A folder with the exams' files and an index that knows only the first exam.
void set_up_stale(const TempDir& dir) {
  write_all(dir, exam_files());
  vfs::ExamIndex index(dir.path() / vfs::kExamIndexFile);
  index.upsert(station_rows(dir, {"12130001"})[0]);
}

// What must hold after a rebuild that failed or died: the exams' files as they were, the
// old index or the whole new one, and a next rebuild that is whole.
void expect_consistent(const TempDir& dir, const std::vector<vfs::ExamRow>& old_rows,
                       const std::vector<vfs::ExamRow>& new_rows) {
  for (const auto& [name, bytes] : exam_files()) EXPECT_EQ(slurp(dir.path() / name), bytes) << name;
  const auto now = listing(dir.path());
  EXPECT_TRUE(now == old_rows || now == new_rows) << now.size() << " rows";
  const vfs::IndexRebuild next = vfs::rebuild_exam_index(dir.path());
  EXPECT_EQ(next.failure, "");
  EXPECT_EQ(listing(dir.path()), new_rows);
  std::vector<std::string> files;
  for (const auto& [name, bytes] : exam_files()) files.push_back(name);
  files.push_back(std::string(vfs::kExamIndexFile));
  std::sort(files.begin(), files.end());
  EXPECT_EQ(entries(dir.path()), files);
}

TEST(IndexRebuild, FailingEachSystemCallInTurnLeavesTheOldIndexOrTheWholeNewOne) {
  TempDir reference;
  write_all(reference, exam_files());
  ASSERT_EQ(vfs::rebuild_exam_index(reference.path()).failure, "");
  const auto new_rows = listing(reference.path());
  set_up_stale(reference);
  const auto old_rows = std::vector<vfs::ExamRow>{new_rows.back()};

  bool completed_without_failure = false;
  int fail_at = 1;
  for (; !completed_without_failure && fail_at < 100; ++fail_at) {
    TempDir dir;
    set_up_stale(dir);
    failing_syscalls::reset(fail_at);
    const vfs::IndexRebuild done = vfs::rebuild_exam_index(dir.path(), failing_syscalls::table);
    completed_without_failure = failing_syscalls::failed_call().empty();
    SCOPED_TRACE("failing call " + std::to_string(fail_at) + " (" + failing_syscalls::failed_call() + ")");
    EXPECT_EQ(failing_syscalls::open_descriptors, 0);
    if (done.failure.empty()) {
      EXPECT_EQ(listing(dir.path()), new_rows);
    }
    if (failing_syscalls::failed_call() == "rename") {
      EXPECT_EQ(listing(dir.path()), old_rows);
    }
    expect_consistent(dir, old_rows, new_rows);
  }
  EXPECT_TRUE(completed_without_failure);
  EXPECT_GT(fail_at, 10);  // the unlinks of leftovers, the sync, the rename, the folder's sync
}

// Calls through this table end the process at call number `kill_at`, as a kill would.
int kill_at = 0;
int calls_made = 0;
void count_call() {
  if (++calls_made == kill_at) std::raise(SIGKILL);
}
const pc::FileSyscalls& host() { return pc::host_file_syscalls(); }
const pc::FileSyscalls killing{
    [](const char* p, int f, mode_t m) { return count_call(), host().open(p, f, m); },
    [](int fd, const void* b, std::size_t n) { return count_call(), host().write(fd, b, n); },
    [](int fd) { return count_call(), host().fsync(fd); },
    [](int fd) { return count_call(), host().fdatasync(fd); },
    [](int fd) { return count_call(), host().close(fd); },
    [](const char* a, const char* b) { return count_call(), host().link(a, b); },
    [](const char* p) { return count_call(), host().unlink(p); },
    [](const char* a, const char* b) { return count_call(), host().rename(a, b); },
    [](int fd, off_t n) { return count_call(), host().ftruncate(fd, n); },
    [](const char* p, struct statvfs* b) { return count_call(), host().statvfs(p, b); },
};

TEST(IndexRebuild, KilledAtEachSystemCallTheNextRebuildIsWhole) {
  TempDir reference;
  write_all(reference, exam_files());
  ASSERT_EQ(vfs::rebuild_exam_index(reference.path()).failure, "");
  const auto new_rows = listing(reference.path());
  const auto old_rows = std::vector<vfs::ExamRow>{new_rows.back()};

  bool survived = false;
  int at = 1;
  for (; !survived && at < 100; ++at) {
    TempDir dir;
    set_up_stale(dir);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      kill_at = at;
      vfs::rebuild_exam_index(dir.path(), killing);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    survived = WIFEXITED(status);
    SCOPED_TRACE("killed at call " + std::to_string(at));
    if (!survived) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    expect_consistent(dir, old_rows, new_rows);
  }
  EXPECT_TRUE(survived);
  EXPECT_GT(at, 10);
}

}  // namespace
