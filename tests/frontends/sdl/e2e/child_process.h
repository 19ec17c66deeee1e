// Programs that the window test starts: the X server, the probe, the X tools. Waiting
// for a line or for the end of a program blocks on file descriptors with a time-out;
// nothing polls.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace sdl_e2e {

class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { kill(); }

  // Starts argv[0] (looked up in PATH) with `environment` added to this process's; its
  // standard output comes to read_line(), its standard error goes to the file
  // `error_file` when one is named. False when it cannot start.
  bool start(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {},
             const std::string& error_file = "");
  // The next line of its standard output without the line end; nothing at the end of
  // the output or when the time-out passes first.
  std::optional<std::string> read_line(std::chrono::milliseconds timeout);
  // Its exit status (128 + signal for a signal); nothing when it is still running after
  // the time-out.
  std::optional<int> wait_exit(std::chrono::milliseconds timeout);
  void kill();
  // Sends the program a signal; false when it is not running.
  bool signal(int sig) const;
  bool running() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
  int pidfd_ = -1;
  int out_ = -1;
  std::string buffer_;
  bool eof_ = false;
};

struct CommandResult {
  int status = -1;
  std::string output;
};

// Runs a program to its end and collects its standard output.
CommandResult run_command(const std::vector<std::string>& argv,
                          std::chrono::milliseconds timeout = std::chrono::seconds(20));

}  // namespace sdl_e2e
