/*
 * write_whole_new_file writes bytes under a new name through a table of system calls. The first
 * test swaps in a table that fails the Nth call, rerunning with N counting up. After each run it
 * checks that the directory holds either its old entries or the whole new file, that no descriptor
 * is left open and that the neighbouring file is untouched. The second test puts a file size limit
 * on a forked child.
 */
#include "pc/whole_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>

#include "failing_syscalls.h"
#include "support/test_station.h"

namespace {

using testing_support::TempDir;
namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names are sorted so that listings compare regardless of iteration order; a leftover
// temporary file would show up as an extra name.
std::vector<std::string> entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Views the string's characters as bytes for the writer.
std::span<const std::byte> bytes_of(const std::string& s) { return std::as_bytes(std::span(s.data(), s.size())); }

TEST(WholeFile, FailingEachSystemCallInTurnLeavesTheOldStateOrTheWholeFile) {
  const std::string record(20, 'r');
  // With the name taken, the link's refusal is already the fault; failing a call of the
  // cleanup after it would be a second one, so failures go up to the link only.
  for (bool name_taken : {false, true}) {
    bool completed_without_failure = false;
    bool past_link = false;
    int fail_at = 1;
    // Run 1 fails the first call, run 2 the second, and so on. The loop stops when a run has no
    // failure to inject, or, with the name taken, when the failed call comes after the link; 100
    // is an upper bound.
    for (; !completed_without_failure && !past_link && fail_at < 100; ++fail_at) {
      TempDir dir;
      dir.write("OTHER.OP4", "other");
      if (name_taken) dir.write("REC.OP4", "old");
      failing_syscalls::reset(fail_at);
      const bool written = pc::write_whole_new_file(dir.path() / "REC.OP4", bytes_of(record), failing_syscalls::table);
      const auto& calls = failing_syscalls::calls;
      completed_without_failure = failing_syscalls::failed_call().empty();
      const auto link = std::find(calls.begin(), calls.end(), "link");
      // fail_at counts from 1 and the link's index from 0. So if the link is the 11th call, at
      // index 10, then fail_at 11 fails the link itself and fail_at 12 is past it.
      past_link = name_taken && link != calls.end() && fail_at > link - calls.begin();
      SCOPED_TRACE("failing call " + std::to_string(fail_at) + " (" + failing_syscalls::failed_call() + ")" +
                   (name_taken ? ", name taken" : ""));
      // Every run, whether it fails or completes, must leave no descriptor open.
      EXPECT_EQ(failing_syscalls::open_descriptors, 0);
      if (name_taken) {
        // An existing file is never replaced: the write is refused and the old contents stay.
        EXPECT_FALSE(written);
        EXPECT_EQ(slurp(dir.path() / "REC.OP4"), "old");
        EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"OTHER.OP4", "REC.OP4"}));
      } else if (written) {
        EXPECT_TRUE(completed_without_failure);
        EXPECT_EQ(slurp(dir.path() / "REC.OP4"), record);
        EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"OTHER.OP4", "REC.OP4"}));
      } else {
        // A failed write leaves neither the target name nor any temporary file behind.
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"OTHER.OP4"});
      }
      EXPECT_EQ(slurp(dir.path() / "OTHER.OP4"), "other");
    }
    EXPECT_TRUE(completed_without_failure || past_link);
    EXPECT_GT(fail_at, 10);  // open, seven writes, fsync, close, link, ... were each failed
  }
}

TEST(WholeFile, AFileSizeLimitIsAnOrdinaryFailure) {
  TempDir dir;
  // The work runs in a forked child, so that the size limit and the ignored signal stay out of the
  // test process.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // With SIGXFSZ ignored, writing past the limit makes the write fail with an error instead of
    // ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // The limit is 100 bytes: the 1000-byte file exceeds it, and the 100-byte file fits exactly.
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
  // The refused large write must leave no BIG.OP4 and no partial file behind.
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"SMALL.OP4"});
  EXPECT_EQ(slurp(dir.path() / "SMALL.OP4"), std::string(100, 'y'));
}

}  // namespace
