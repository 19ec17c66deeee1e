/*
 * Runs a program with its standard output on a pipe and waits on it with time-outs. start spawns
 * the program, read_line splits the pipe's output into lines, wait_exit reaps the program, and
 * kill ends it and closes the descriptors. buffer_ keeps bytes read past the last line end, and
 * eof_ marks a closed pipe so later reads return the lines still buffered and then nothing. A
 * pidfd lets wait_exit block in poll until the program ends; without one it blocks in waitpid.
 * run_command chains start, read_line and wait_exit under one shared deadline.
 */
#include "tests/frontends/sdl/e2e/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace sdl_e2e {

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll with a negative time-out would wait forever. After the deadline, poll
// returns at once.
int remaining_ms(Clock::time_point end) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

// Shell-style status: exit codes as they are, and a signal adds 128 (SIGKILL gives 137). Any other
// state gives -1.
int status_of(int raw) {
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
  return -1;
}

}  // namespace

bool ChildProcess::start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                         const std::string& error_file) {
  int pipe_fds[2];
  // Both ends close on exec, so the program keeps only the copy on fd 1 that dup2 makes, and the
  // read end does not leak into it.
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
  if (!error_file.empty())
    posix_spawn_file_actions_addopen(&actions, 2, error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  std::vector<std::string> env_strings;
  for (char** e = environ; *e; ++e) env_strings.emplace_back(*e);
  for (const auto& add : environment) {
    // The key keeps its '=', so "DISPLAY=:1" replaces an inherited DISPLAY instead of adding a
    // second one.
    std::string key = add.substr(0, add.find('=') + 1);
    std::erase_if(env_strings, [&](const std::string& s) { return s.rfind(key, 0) == 0; });
    env_strings.push_back(add);
  }
  std::vector<char*> envp;
  for (auto& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);
  // posix_spawnp takes non-const char*, so the arguments are copied into local strings that must
  // outlive the call, as env_strings must.
  std::vector<std::string> args = argv;
  std::vector<char*> argp;
  for (auto& a : args) argp.push_back(a.data());
  argp.push_back(nullptr);

  pid_t pid = -1;
  int rc = posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end is closed so that read sees end of file once the program's copy closes.
  close(pipe_fds[1]);
  if (rc != 0) {
    close(pipe_fds[0]);
    return false;
  }
  pid_ = pid;
  out_ = pipe_fds[0];
  // A pidfd of -1 makes wait_exit skip its poll and go straight to waitpid.
  pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  buffer_.clear();
  eof_ = false;
  return true;
}

std::optional<std::string> ChildProcess::read_line(std::chrono::milliseconds timeout) {
  auto end = Clock::now() + timeout;
  for (;;) {
    auto nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return line;
    }
    // End of file, or no program started: nothing more once the buffer holds no complete line. A
    // last line without a line end is never returned.
    if (eof_ || out_ < 0) return std::nullopt;
    pollfd p{out_, POLLIN, 0};
    int r = poll(&p, 1, remaining_ms(end));
    // An interrupted poll is retried with whatever time remains.
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return std::nullopt;
    char chunk[4096];
    ssize_t n = read(out_, chunk, sizeof chunk);
    // A read of 0 or an error ends the stream. The loop goes round again to hand out any complete
    // lines still buffered.
    if (n <= 0) {
      eof_ = true;
      continue;
    }
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

std::optional<int> ChildProcess::wait_exit(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return std::nullopt;
  if (pidfd_ >= 0) {
    pollfd p{pidfd_, POLLIN, 0};
    int r = 0;
    do {
      r = poll(&p, 1, static_cast<int>(timeout.count()));
    } while (r < 0 && errno == EINTR);
    // On time-out the program keeps running and pid_ is kept, so a later wait_exit or kill can
    // still reap it.
    if (r <= 0) return std::nullopt;
  }
  int raw = 0;
  if (waitpid(pid_, &raw, 0) != pid_) return std::nullopt;
  pid_ = -1;
  if (pidfd_ >= 0) close(pidfd_);
  pidfd_ = -1;
  return status_of(raw);
}

// Sends SIGKILL and reaps the program so it leaves no zombie, then closes the descriptors. Every
// member is reset to -1, so a second call, such as the destructor's, does nothing.
void ChildProcess::kill() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    int raw = 0;
    waitpid(pid_, &raw, 0);
    pid_ = -1;
  }
  if (pidfd_ >= 0) close(pidfd_);
  if (out_ >= 0) close(out_);
  pidfd_ = -1;
  out_ = -1;
}

// False when no program is held or the signal cannot be sent.
bool ChildProcess::signal(int sig) const { return pid_ > 0 && ::kill(pid_, sig) == 0; }

CommandResult run_command(const std::vector<std::string>& argv, std::chrono::milliseconds timeout) {
  CommandResult result;
  ChildProcess child;
  if (!child.start(argv)) return result;
  auto end = Clock::now() + timeout;
  while (auto line = child.read_line(std::chrono::milliseconds(remaining_ms(end)))) result.output += *line + "\n";
  // -1 when the program did not end before the deadline. The child's destructor then kills it.
  result.status = child.wait_exit(std::chrono::milliseconds(remaining_ms(end))).value_or(-1);
  return result;
}

}  // namespace sdl_e2e
