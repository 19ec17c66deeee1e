// The terminal front end in a real terminal (a tmux session of its own): every way out
// restores the terminal, a job stop gives it back to the shell until the job goes on, and
// a terminal smaller than the screen shows what fits with a notice and starts no test.
// Skipped where tmux is missing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "support/file_changes.h"
#include "support/files.h"
#include "support/json.h"
#include "support/run_station.h"
#include "support/test_station.h"

namespace {

using testing_support::read_bytes;
namespace fs = std::filesystem;
using testing_support::TempDir;

std::string shell_quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The program's process: the child of the pane's shell.
pid_t child_of(pid_t parent) {
  for (const auto& e : fs::directory_iterator("/proc")) {
    std::ifstream stat(e.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    char state = 0;
    pid_t ppid = 0;
    if (rest >> state >> ppid && ppid == parent) return static_cast<pid_t>(std::stol(e.path().filename().string()));
  }
  return 0;
}

// A detached tmux server and session of the given size. In the pane, either a shell
// script runs the station in the terminal front end (recording the terminal settings
// before and after the run, then printing AFTER, signalling the channel "done" and
// keeping the pane open until the server ends), or an interactive shell with job control
// waits for the test to type the station's command line. The station's standard error
// goes to a file. A wait for what the pane shows looks again each time the program in it
// writes (tmux hands the pane's output to a pipe meanwhile).
class Terminal {
 public:
  enum class Pane { station_script, job_control_shell };

  Terminal(int cols, int rows, Pane pane = Pane::station_script, const std::string& station_args = "") {
    fs::path st = dir_.path() / "st";
    fs::create_directories(st);
    testing_support::copy_station_dir(st);
    socket_ = "vfs-tty-" + std::to_string(::getpid()) + "-" + std::to_string(++count_);
    command_ = "stty -g > " + shell_quoted(path("before")) + "; " + shell_quoted(VFSTATION_BIN) +
               " --frontend tty --dir " + shell_quoted(st.string()) + " " + station_args + " 2> " +
               shell_quoted(path("stderr"));
    std::string script = command_ + "; echo $? > " + shell_quoted(path("status")) + "; stty -g > " +
                         shell_quoted(path("after")) + "; printf AFTER; tmux -L " + socket_ +
                         " wait-for -S done; exec tmux -L " + socket_ + " wait-for closed";
    if (pane == Pane::job_control_shell) script = "exec env PS1='$ ' sh -i";
    ok_ = run("new-session -d -s t -x " + std::to_string(cols) + " -y " + std::to_string(rows) + " " +
              shell_quoted("sh -c " + shell_quoted(script))) == 0;
    output_pipe_ = dir_.path() / "output";
    ::mkfifo(output_pipe_.c_str(), 0600);
    // Read and write: the open does not wait for a writer, and no writer's end ends it.
    output_fd_ = ::open(output_pipe_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ok_ = ok_ && output_fd_ >= 0;
  }
  ~Terminal() {
    run("kill-server");
    if (output_fd_ >= 0) ::close(output_fd_);
  }

  bool ok() const { return ok_; }
  // Waits (up to a generous limit) until the tmux format `format` reads `want`.
  bool wait_for(const std::string& format, const std::string& want) {
    return wait_until([&] { return output("display -p -t t " + shell_quoted(format)) == want + "\n"; });
  }
  // Waits until the pane shows `text`.
  bool wait_for_text(const std::string& text) {
    return wait_until([&] { return screen().find(text) != std::string::npos; });
  }
  // Waits until the pane shows exactly this screen (with its colours).
  bool wait_for_screen(const std::string& shown) {
    return wait_until([&] { return screen(true) == shown; });
  }
  // Waits until the file holds `text`; the program writes to the pane after it.
  bool wait_for_file_text(const std::string& name, const std::string& text) {
    return wait_until([&] { return file(name).find(text) != std::string::npos; });
  }
  // Types a line and Enter, as a person at the keyboard.
  bool type_line(const std::string& line) {
    return run("send-keys -t t -l " + shell_quoted(line)) == 0 && key("Enter");
  }
  // Presses one key by its tmux name (F10, Down, ...).
  bool key(const std::string& name) { return run("send-keys -t t " + name) == 0; }
  // The command line that runs the station, for the interactive shell.
  const std::string& station_command() const { return command_; }
  std::string path(const std::string& name) const { return (dir_.path() / name).string(); }
  pid_t station() { return child_of(static_cast<pid_t>(std::stol(output("display -p -t t '#{pane_pid}'")))); }
  std::string screen(bool escapes = false) {
    return output(std::string("capture-pane -p ") + (escapes ? "-e " : "") + "-t t");
  }
  // Waits for the pane's shell to finish the run.
  bool finished() { return run("wait-for done") == 0; }
  // Ends the tmux server: the pane's terminal disappears under the program.
  void kill_server() { run("kill-server"); }
  std::string file(const std::string& name) { return read_bytes(dir_.path() / name); }
  std::string format(const std::string& f) { return output("display -p -t t " + shell_quoted(f)); }

 private:
  int run(const std::string& args) {
    return std::system(("timeout 60 tmux -f /dev/null -L " + socket_ + " " + args + " >/dev/null 2>&1").c_str());
  }
  std::string output(const std::string& args) {
    std::string out;
    if (FILE* p = ::popen(("timeout 60 tmux -f /dev/null -L " + socket_ + " " + args + " 2>/dev/null").c_str(), "r")) {
      char buf[4096];
      while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
      ::pclose(p);
    }
    return out;
  }
  // True once `holds` does: asked at once and after each output of the pane's program.
  bool wait_until(const std::function<bool()>& holds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Piped from before the first look on: output after it wakes the poll.
    if (run("pipe-pane -t t " + shell_quoted("cat >> " + shell_quoted(output_pipe_.string()))) != 0) return false;
    bool held = holds();
    while (!held) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p{output_fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) > 0) {
        char buf[4096];
        while (::read(output_fd_, buf, sizeof buf) > 0) {
        }
      }
      held = holds();
    }
    run("pipe-pane -t t");  // no more output into a pipe that nobody reads
    return held;
  }

  static inline int count_ = 0;
  TempDir dir_;
  std::string socket_;
  std::string command_;
  std::filesystem::path output_pipe_;
  int output_fd_ = -1;
  bool ok_ = false;
};

// True once the process has ended (woken by its end, through a process file descriptor);
// false when it still runs after a generous while.
bool process_ends(pid_t pid) {
  const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) return errno == ESRCH;  // ended already
  pollfd p{fd, POLLIN, 0};
  const bool ended = ::poll(&p, 1, 60'000) == 1;
  ::close(fd);
  return ended;
}

bool have_tmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// A stop signal once the station waits: the terminal restored as it was found, and the
// status 128 + the signal.
TEST(Terminal, ASignalFromOutsideRestoresTheTerminal) {
  if (!have_tmux()) GTEST_SKIP() << "no tmux";
  for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
    Terminal t(80, 25);
    ASSERT_TRUE(t.ok());
    ASSERT_TRUE(t.wait_for("#{alternate_on}", "1")) << sig;
    pid_t pid = t.station();
    ASSERT_GT(pid, 0);
    ::kill(pid, sig);
    ASSERT_TRUE(t.finished()) << sig;
    EXPECT_EQ(t.file("status"), std::to_string(128 + sig) + "\n") << sig;
    EXPECT_EQ(t.file("after"), t.file("before")) << sig;  // the terminal's settings
    EXPECT_EQ(t.format("#{alternate_on} #{cursor_flag}"), "0 1\n") << sig;
    // AFTER is printed in the terminal's own colours.
    std::string shown = t.screen(true);
    std::size_t after = shown.find("AFTER");
    ASSERT_NE(after, std::string::npos) << shown;
    std::size_t line = shown.rfind('\n', after);
    line = line == std::string::npos ? 0 : line + 1;
    EXPECT_EQ(shown.substr(line, after - line).find('\x1b'), std::string::npos) << sig;
  }
}

// The tour in terminals smaller than the screen: the notice on the last row while the
// station runs, once, and nothing wrapped.
TEST(Terminal, ASmallTerminalShowsTheSizeItNeedsAndNothingWraps) {
  if (!have_tmux()) GTEST_SKIP() << "no tmux";
  for (const auto& [cols, rows_shown] : {std::pair{79, 24}, std::pair{60, 20}}) {
    SCOPED_TRACE(std::to_string(cols) + " x " + std::to_string(rows_shown));
    Terminal t(cols, rows_shown);
    ASSERT_TRUE(t.ok());
    ASSERT_TRUE(t.wait_for_text("80 x 25 needed"));
    std::string shown = t.screen();
    std::istringstream lines(shown);
    std::vector<std::string> rows;
    for (std::string l; std::getline(lines, l);) rows.push_back(l);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(rows_shown)) << shown;
    const std::string notice =
        "terminal " + std::to_string(cols) + " x " + std::to_string(rows_shown) + " is too small: 80 x 25 needed";
    EXPECT_EQ(rows.back().rfind(notice, 0), 0u) << shown;
    EXPECT_EQ(shown.find("80 x 25 needed"), shown.rfind("80 x 25 needed"));  // once, on the last line
    ::kill(t.station(), SIGTERM);
    ASSERT_TRUE(t.finished());
    EXPECT_EQ(t.file("status"), std::to_string(128 + SIGTERM) + "\n");
  }
}

// A job stop gives the terminal back to the shell as it was found (the shell's line is
// echoed as typed and read at Enter); fg brings the station's whole screen back, and a
// key is read without Enter again.
TEST(Terminal, AJobStopGivesTheTerminalBackAndFgRedrawsTheWholeScreen) {
  if (!have_tmux()) GTEST_SKIP() << "no tmux";
  Terminal t(80, 25, Terminal::Pane::job_control_shell, "--operator --subject P0001 --eye right");
  ASSERT_TRUE(t.ok());
  ASSERT_TRUE(t.type_line(t.station_command()));
  ASSERT_TRUE(t.wait_for_text("F3/Enter: test"));  // the console, waiting for the operator
  ASSERT_TRUE(t.wait_for("#{alternate_on}", "1"));
  const std::string console = t.screen(true);
  const pid_t pid = t.station();
  ASSERT_GT(pid, 0);

  ::kill(pid, SIGTSTP);
  ASSERT_TRUE(t.wait_for("#{alternate_on} #{cursor_flag}", "0 1")) << t.screen();
  // Quotes split the mark in the typed line, so only the command's output shows it whole.
  ASSERT_TRUE(t.type_line("stty -g > " + t.path("stopped") + "; echo MA''RK1"));
  ASSERT_TRUE(t.wait_for_text("MARK1")) << t.screen();
  EXPECT_NE(t.screen().find("; echo MA''RK1"), std::string::npos);
  EXPECT_EQ(t.file("stopped"), t.file("before"));

  ASSERT_TRUE(t.type_line("fg"));
  ASSERT_TRUE(t.wait_for_screen(console)) << t.screen();
  ASSERT_TRUE(t.key("F10"));
  ASSERT_TRUE(t.key("y"));  // the quit question
  ASSERT_TRUE(t.wait_for("#{alternate_on} #{cursor_flag}", "0 1"));
  ASSERT_TRUE(t.type_line("stty -g > " + t.path("after") + "; echo MA''RK2"));
  ASSERT_TRUE(t.wait_for_text("MARK2")) << t.screen();
  EXPECT_EQ(t.file("after"), t.file("before"));
  EXPECT_EQ(t.file("stderr"), "");
}

// The pane's script has no job control, so nobody could continue the job: the kernel does
// not stop it, and the station goes on in its own mode (F10 read without Enter ends it).
TEST(Terminal, AJobStopThatNobodyCouldContinueLeavesTheStationRunning) {
  if (!have_tmux()) GTEST_SKIP() << "no tmux";
  Terminal t(80, 25, Terminal::Pane::station_script, "--operator --subject P0001 --eye right");
  ASSERT_TRUE(t.ok());
  ASSERT_TRUE(t.wait_for_text("F3/Enter: test"));
  const std::string console = t.screen(true);
  const pid_t pid = t.station();
  ASSERT_GT(pid, 0);
  ::kill(pid, SIGTSTP);
  ASSERT_TRUE(t.wait_for_screen(console));
  ASSERT_TRUE(t.key("F10"));
  ASSERT_TRUE(t.key("y"));  // the quit question
  ASSERT_TRUE(t.finished());
  EXPECT_EQ(t.file("status"), "0\n");
  EXPECT_EQ(t.file("after"), t.file("before"));
}

// 60 x 20: the notice on the last row while the station runs; F3 starts no test but
// rings the bell and says why on standard error. The station is ended from outside: at
// this size the console's status line (where it answers F3 and asks before F10 ends it)
// is not shown, so nothing tells a test when a key would no longer be dropped as typed
// before the console's next wait.
TEST(Terminal, ASmallTerminalStartsNoTestAndSaysWhy) {
  if (!have_tmux()) GTEST_SKIP() << "no tmux";
  Terminal t(60, 20, Terminal::Pane::station_script, "--operator --subject P0001 --eye right");
  ASSERT_TRUE(t.ok());
  ASSERT_TRUE(t.wait_for_text("80 x 25 needed"));
  std::istringstream lines(t.screen());
  std::vector<std::string> rows;
  for (std::string l; std::getline(lines, l);) rows.push_back(l);
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows[19].rfind("terminal 60 x 20 is too small: 80 x 25 needed", 0), 0u) << t.screen();

  ASSERT_TRUE(t.key("F3"));
  ASSERT_TRUE(t.wait_for_file_text("stderr", "\n"));
  EXPECT_EQ(t.file("stderr"), "vfstation: test not started: the terminal is 60 x 20; a test needs 80 x 25\n");
  EXPECT_EQ(t.format("#{window_bell_flag}"), "1\n");  // rung before the line was said
  ::kill(t.station(), SIGTERM);
  ASSERT_TRUE(t.finished());
  EXPECT_EQ(t.file("status"), std::to_string(128 + SIGTERM) + "\n");
  EXPECT_EQ(t.file("after"), t.file("before"));
  EXPECT_FALSE(fs::exists(fs::path(t.path("st")) / "RECORDS"));
}

// Ctrl+C typed in the terminal ends the station as SIGINT does: the terminal restored,
// the status 128 + SIGINT.
TEST(Terminal, CtrlCEndsTheStationWithTheStatusOfAnInterrupt) {
  if (!have_tmux()) GTEST_SKIP() << "no tmux";
  Terminal t(80, 25, Terminal::Pane::station_script, "--operator --subject P0001 --eye right");
  ASSERT_TRUE(t.ok());
  ASSERT_TRUE(t.wait_for_text("F3/Enter: test"));  // the console, waiting for the operator
  ASSERT_TRUE(t.key("C-c"));
  ASSERT_TRUE(t.finished());
  EXPECT_EQ(t.file("status"), std::to_string(128 + SIGINT) + "\n");
  EXPECT_EQ(t.file("after"), t.file("before"));
  EXPECT_EQ(t.format("#{alternate_on} #{cursor_flag}"), "0 1\n");
}

// The terminal disappears during a test (its tmux server ends): the station does not go
// on without it but ends as a stop does, keeping the trials done as a record beside a
// journal that says the test was stopped.
TEST(Terminal, AStationWhoseTerminalDisappearsEndsAndKeepsItsTest) {
  if (!have_tmux()) GTEST_SKIP() << "no tmux";
  Terminal t(80, 25, Terminal::Pane::station_script, "--operator --subject P0001 --eye right");
  ASSERT_TRUE(t.ok());
  ASSERT_TRUE(t.wait_for_text("F3/Enter: test"));
  const pid_t pid = t.station();
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(t.key("Right"));
  // The console shows the move once it waits again (keys typed before are dropped).
  ASSERT_TRUE(t.wait_for_text("\u25ba Reaction: red spot"));
  ASSERT_TRUE(t.key("F3"));
  // The ready screen names itself in the terminal's title; a response key goes on.
  ASSERT_TRUE(t.wait_for("#{m:vfstation - Ready screen*,#{pane_title}}", "1"));
  ASSERT_TRUE(t.key("Space"));
  const fs::path records = fs::path(t.path("st")) / "RECORDS";
  auto journal = [&] {
    std::vector<std::string> lines;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(records, ec))
      if (e.path().extension() == ".jsonl") lines = testing_support::read_lines(e.path());
    return lines;
  };
  fs::create_directories(records);  // watched from before the test makes its files
  // Once a trial has ended (each takes under 4 s).
  ASSERT_TRUE(testing_support::wait_for_files(
      records, [&] { return journal().size() >= 3; }, std::chrono::seconds(120)));  // after the ready line
  t.kill_server();
  ASSERT_TRUE(process_ends(pid)) << "the station runs on without its terminal";
  const std::vector<std::string> lines = journal();
  ASSERT_GE(lines.size(), 4u);  // the head, the ready line, a trial or more, the end
  const auto end = testing_support::parse_json(lines.back());
  ASSERT_TRUE(end);
  EXPECT_EQ((*end)["end"].str(), "stopped");
  std::error_code ec;
  std::size_t kept_records = 0;
  for (const auto& e : fs::directory_iterator(records, ec)) kept_records += e.path().extension() == ".OP4";
  EXPECT_EQ(kept_records, 1u);
}

}  // namespace
