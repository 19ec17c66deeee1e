// The terminal front end in a real terminal (tmux): a key typed while the station is
// busy is lost at the next wait_key, and a key typed after the wait began is returned.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/test_station.h"

namespace {

using namespace std::chrono_literals;

int run(const std::string& command) { return std::system(command.c_str()); }

// Lines of the probe's report, read from a named pipe with a time-out.
class ReportPipe {
 public:
  explicit ReportPipe(const std::filesystem::path& path) : path_(path) { ::mkfifo(path.c_str(), 0600); }
  ~ReportPipe() {
    if (fd_ >= 0) ::close(fd_);
  }
  std::optional<std::string> line(std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    // Read and write: the open does not wait for the probe, and poll waits for lines
    // whether or not the probe has opened its end yet.
    if (fd_ < 0) fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    for (;;) {
      auto nl = buffer_.find('\n');
      if (nl != std::string::npos) {
        std::string l = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return l;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left <= 0ms) return std::nullopt;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) > 0 && (p.revents & POLLIN)) {
        char buf[256];
        ssize_t got = ::read(fd_, buf, sizeof buf);
        if (got > 0) buffer_.append(buf, static_cast<std::size_t>(got));
      }
    }
  }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  std::string buffer_;
};

TEST(TerminalKeyWait, AKeyTypedBeforeWaitKeyIsLostAndOneAfterItIsReturned) {
  if (run("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  testing_support::TempDir dir;
  const std::string server = "vfs-tty-" + std::to_string(::getpid());
  ReportPipe report(dir.path() / "report");
  const std::string tmux = "tmux -L " + server + " ";
  ASSERT_EQ(run(tmux + "-f /dev/null new-session -d -s probe -x 100 -y 30 '" + KEY_WAIT_PROBE + " tty " +
                (dir.path() / "report").string() + "'"),
            0);
  auto send = [&](const char* key) { return run(tmux + "send-keys -t probe " + key); };
  EXPECT_EQ(report.line(60s).value_or(""), "ready");
  EXPECT_EQ(send("s"), 0);
  EXPECT_EQ(report.line(60s).value_or(""), "busy");
  // The probe stays busy until x is in the terminal, then wait_key empties the keyboard.
  EXPECT_EQ(send("x"), 0);
  EXPECT_EQ(report.line(60s).value_or(""), "waiting");
  EXPECT_EQ(send("y"), 0);
  EXPECT_EQ(report.line(60s).value_or(""), "wait_key 121");
  run(tmux + "kill-server >/dev/null 2>&1");
}

}  // namespace
