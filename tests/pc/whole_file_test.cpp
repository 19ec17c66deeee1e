#include "pc/whole_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>

#include "support/test_station.h"

namespace {

using testing_support::TempDir;
namespace fs = std::filesystem;

// Fails the system call numbered `fail_at` (from 1; writes return a short count first,
// as a full disk does), forwarding every other call to the host.
int g_calls = 0;
int g_fail_at = 0;
int g_link_call = 0;  // the number of the link call, once made
bool fail_now() { return ++g_calls == g_fail_at; }

int open_or_fail(const char* p, int flags, mode_t mode) {
  if (fail_now()) return errno = ENOSPC, -1;
  return pc::host_file_syscalls().open(p, flags, mode);
}
ssize_t write_or_fail(int fd, const void* b, std::size_t n) {
  // Never more than 3 bytes a call, so that a failure can fall between the parts.
  if (fail_now()) return errno = ENOSPC, -1;
  return pc::host_file_syscalls().write(fd, b, std::min<std::size_t>(n, 3));
}
int fsync_or_fail(int fd) { return fail_now() ? (errno = EIO, -1) : pc::host_file_syscalls().fsync(fd); }
int close_or_fail(int fd) {
  // The descriptor is released even when close reports an error, as on Linux.
  const bool fail = fail_now();
  const int r = pc::host_file_syscalls().close(fd);
  return fail ? (errno = EIO, -1) : r;
}
int link_or_fail(const char* a, const char* b) {
  g_link_call = g_calls + 1;
  return fail_now() ? (errno = EIO, -1) : pc::host_file_syscalls().link(a, b);
}
int unlink_or_fail(const char* p) { return fail_now() ? (errno = EIO, -1) : pc::host_file_syscalls().unlink(p); }

const pc::FileSyscalls kFailing{open_or_fail,  write_or_fail, fsync_or_fail,
                                close_or_fail, link_or_fail,  unlink_or_fail};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::span<const std::byte> bytes_of(const std::string& s) { return std::as_bytes(std::span(s.data(), s.size())); }

TEST(WholeFile, FailingEachSystemCallInTurnLeavesTheOldStateOrTheWholeFile) {
  const std::string record(20, 'r');
  // With the name taken, the link's refusal is already the fault; failing a call of the
  // cleanup after it would be a second one, so failures go up to the link only.
  for (bool name_taken : {false, true}) {
    bool completed_without_failure = false;
    bool past_link = false;
    for (g_fail_at = 1; !completed_without_failure && !past_link && g_fail_at < 100; ++g_fail_at) {
      TempDir dir;
      dir.write("OTHER.OP4", "other");
      if (name_taken) dir.write("REC.OP4", "old");
      g_calls = 0;
      g_link_call = 0;
      const bool written = pc::write_whole_new_file(dir.path() / "REC.OP4", bytes_of(record), kFailing);
      completed_without_failure = g_calls < g_fail_at;
      past_link = name_taken && g_link_call != 0 && g_fail_at >= g_link_call;
      SCOPED_TRACE("failing call " + std::to_string(g_fail_at) + (name_taken ? ", name taken" : ""));
      if (name_taken) {
        EXPECT_FALSE(written);
        EXPECT_EQ(slurp(dir.path() / "REC.OP4"), "old");
        EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"OTHER.OP4", "REC.OP4"}));
      } else if (written) {
        EXPECT_TRUE(completed_without_failure);
        EXPECT_EQ(slurp(dir.path() / "REC.OP4"), record);
        EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"OTHER.OP4", "REC.OP4"}));
      } else {
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"OTHER.OP4"});
      }
      EXPECT_EQ(slurp(dir.path() / "OTHER.OP4"), "other");
    }
    EXPECT_TRUE(completed_without_failure || past_link);
    EXPECT_GT(g_fail_at, 10);  // open, seven writes, fsync, close, link, ... were each failed
  }
}

TEST(WholeFile, AFileSizeLimitIsAnOrdinaryFailure) {
  TempDir dir;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const bool too_big = pc::write_whole_new_file(dir.path() / "BIG.OP4", bytes_of(std::string(1000, 'x')));
    const bool fits = pc::write_whole_new_file(dir.path() / "SMALL.OP4", bytes_of(std::string(100, 'y')));
    ::_exit(!too_big && fits ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"SMALL.OP4"});
  EXPECT_EQ(slurp(dir.path() / "SMALL.OP4"), std::string(100, 'y'));
}

}  // namespace
