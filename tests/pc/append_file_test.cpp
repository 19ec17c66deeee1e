// The journal's file: each system call failed in turn, the result reported and the file
// left with whole lines only, every line reported written among them; an unfinished
// journal opened again goes on after its whole lines, and not while another holds it.
#include "pc/append_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "failing_syscalls.h"
#include "support/test_station.h"

namespace {

using testing_support::TempDir;
namespace fs = std::filesystem;

const std::vector<std::string> kLines = {"first line", "second"};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What one run with the n-th call failed did.
struct FailingRun {
  bool created = false;
  int create_errno = 0;
  std::vector<bool> appended;            // each line's result
  std::vector<bool> failure_in_append;   // the failed call was one of that line's
  std::vector<bool> failed_within_line;  // ... a write after part of the line was written
  std::string failed_call;
  bool file_exists = false;
  std::string text;
};

FailingRun run_failing(int fail_at) {
  TempDir dir;
  const fs::path file = dir.path() / "12130001.jsonl";
  failing_syscalls::reset(fail_at);
  FailingRun r;
  {
    auto journal = pc::AppendFile::create_new(file, failing_syscalls::table);
    r.created = journal != nullptr;
    r.create_errno = errno;
    for (std::size_t i = 0; journal && i < kLines.size(); ++i) {
      const std::size_t before = failing_syscalls::calls.size();
      r.appended.push_back(journal->append_line(kLines[i]));
      const std::size_t after = failing_syscalls::calls.size();
      const auto n = static_cast<std::size_t>(fail_at);
      r.failure_in_append.push_back(before < n && n <= after);
      r.failed_within_line.push_back(r.failure_in_append.back() && failing_syscalls::failed_call() == "write" &&
                                     failing_syscalls::calls[before] == "write" && n > before + 1);
    }
  }
  EXPECT_EQ(failing_syscalls::open_descriptors, 0);
  r.failed_call = failing_syscalls::failed_call();
  r.file_exists = fs::exists(file);
  r.text = r.file_exists ? slurp(file) : "";
  return r;
}

// The text is whole lines of kLines, in order, each at most once.
bool whole_lines_only(std::string text) {
  for (const std::string& line : kLines)
    if (text.rfind(line + "\n", 0) == 0) text.erase(0, line.size() + 1);
  return text.empty();
}

TEST(AppendFile, FailingEachSystemCallInTurnIsReportedAndLeavesWholeLines) {
  int fail_at = 1;
  bool completed_without_failure = false;
  for (; !completed_without_failure && fail_at < 100; ++fail_at) {
    const FailingRun r = run_failing(fail_at);
    completed_without_failure = r.failed_call.empty();
    SCOPED_TRACE("failing call " + std::to_string(fail_at) + " (" + r.failed_call + ")");
    if (fail_at == 1) {
      // The file's own open: no file, and the caller learns why.
      EXPECT_FALSE(r.created);
      EXPECT_EQ(r.create_errno, ENOSPC);
      EXPECT_FALSE(r.file_exists);
      continue;
    }
    // A failed directory sync costs at most the name, never the file.
    ASSERT_TRUE(r.created);
    ASSERT_EQ(r.appended.size(), kLines.size());
    for (std::size_t i = 0; i < kLines.size(); ++i) {
      EXPECT_EQ(r.appended[i], !r.failure_in_append[i]) << kLines[i];
      if (r.appended[i]) {
        EXPECT_NE(r.text.find(kLines[i] + "\n"), std::string::npos) << kLines[i];
      }
    }
    // A line that failed is not in the file, even when its write failed after part of it.
    EXPECT_TRUE(whole_lines_only(r.text)) << r.text;
    for (std::size_t i = 0; i < kLines.size(); ++i) {
      if (!r.appended[i]) {
        EXPECT_EQ(r.text.find(kLines[i]), std::string::npos) << kLines[i];
      }
    }
  }
  EXPECT_TRUE(completed_without_failure);
  EXPECT_GT(fail_at, 14);  // open, the directory's open, fsync and close, seven writes, two syncs, close
}

// A disk with room for `room` more bytes: a write takes what fits and then fails with a
// full disk; a cut gives the bytes back.
namespace small_disk {
inline long room = 0;
ssize_t write(int fd, const void* b, std::size_t n) {
  if (room <= 0) return errno = ENOSPC, -1;
  const auto take = std::min<std::size_t>(n, static_cast<std::size_t>(room));
  const ssize_t written = ::write(fd, b, take);
  if (written > 0) room -= written;
  return written;
}
int ftruncate(int fd, off_t length) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return -1;
  const int r = ::ftruncate(fd, length);
  if (r == 0) room += static_cast<long>(st.st_size - length);
  return r;
}
pc::FileSyscalls table() {
  pc::FileSyscalls t = pc::host_file_syscalls();
  t.write = write;
  t.ftruncate = ftruncate;
  return t;
}
}  // namespace small_disk

// A disk that fills in the middle of a line and frees later: the lines that did not fit
// are missing whole, the others are there whole, and the journal goes on once there is
// room again (nothing glued onto a part of a line).
TEST(AppendFile, ADiskThatFillsAndFreesLosesWholeLinesOnly) {
  TempDir dir;
  const fs::path file = dir.path() / "12130001.jsonl";
  const pc::FileSyscalls disk = small_disk::table();
  small_disk::room = 1000;
  auto journal = pc::AppendFile::create_new(file, disk);
  ASSERT_NE(journal, nullptr);
  const auto line = [](int trial) { return "{\"trial\":" + std::to_string(trial) + ",\"point\":12}"; };
  std::string want;
  for (int trial = 1; trial <= 40; ++trial) {
    if (trial == 10) small_disk::room = 5;  // the disk fills in the middle of line 10
    if (trial == 30) small_disk::room = 1000;
    const bool appended = journal->append_line(line(trial));
    EXPECT_EQ(appended, trial < 10 || trial >= 30) << trial;
    if (!appended) {
      EXPECT_EQ(errno, ENOSPC);
    }
    if (appended) want += line(trial) + "\n";
  }
  EXPECT_EQ(slurp(file), want);
}

// The same under a file-size limit, the way the station meets it (SIGXFSZ ignored): the
// line that would cross the limit is not in the file, and a shorter one still fits.
TEST(AppendFile, AFileSizeLimitLosesTheLineThatCrossesIt) {
  TempDir dir;
  const fs::path file = dir.path() / "12130001.jsonl";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{30, 30};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
    auto journal = pc::AppendFile::create_new(file);
    if (!journal) ::_exit(11);
    const bool first = journal->append_line("0123456789");                     // 11 bytes
    const bool crossing = journal->append_line("0123456789abcdefghijklmnop");  // would end at 38
    const bool short_one = journal->append_line("short");                      // ends at 17
    ::_exit(first && !crossing && short_one ? 0 : 12);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(slurp(file), "0123456789\nshort\n");
}

// A journal left with a line cut short is opened again: the cut line goes before the
// next line is written. While a writer holds the file, it cannot be opened so.
TEST(AppendFile, AnExistingFileGoesOnAfterItsWholeLinesUnlessHeld) {
  TempDir dir;
  const fs::path file = dir.path() / "12130001.jsonl";
  {
    auto writer = pc::AppendFile::create_new(file);
    ASSERT_NE(writer, nullptr);
    ASSERT_TRUE(writer->append_line("first line"));
    errno = 0;
    EXPECT_EQ(pc::AppendFile::open_existing(file), nullptr);
    EXPECT_EQ(errno, EWOULDBLOCK);
  }
  std::ofstream(file, std::ios::app) << "a line cut sh";
  auto again = pc::AppendFile::open_existing(file);
  ASSERT_NE(again, nullptr);
  again->cut_back_to(static_cast<off_t>(std::string("first line\n").size()));
  ASSERT_TRUE(again->append_line("last line"));
  EXPECT_EQ(slurp(file), "first line\nlast line\n");
  errno = 0;
  EXPECT_EQ(pc::AppendFile::open_existing(dir.path() / "none.jsonl"), nullptr);
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
