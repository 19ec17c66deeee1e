/*
 * Runs a child program through posix_spawn, with no shell and the inherited environment, and reaps
 * it: the id from spawn_program feeds wait_for_child, whose status feeds exit_status_of.
 */
#include "pc/process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace pc {

std::optional<int> spawn_program(const DosFiles& files, const std::string& dos_name,
                                 const std::vector<std::string>& argv) {
  // Only a plain name of the current directory runs: the name never reaches a shell.
  if (dos_name.find_first_of("\\/:") != std::string::npos) return std::nullopt;
  auto path = files.resolve(dos_name);
  if (!path) return std::nullopt;
  std::vector<char*> args;
  // The null pointer ends the list that posix_spawn reads; the cast only fits its char* parameter.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, path->c_str(), nullptr, nullptr, args.data(), environ) != 0) return std::nullopt;
  return static_cast<int>(pid);
}

int wait_for_child(int pid) {
  int status = 0;
  // A signal that interrupts the wait retries it; any other failure gives -1.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

int exit_status_of(int wait_status) {
  if (wait_status < 0 || !WIFEXITED(wait_status)) return -1;
  return WEXITSTATUS(wait_status);
}

}  // namespace pc
