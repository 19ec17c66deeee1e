#include "pc/process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace pc {

int run_program(const DosFiles& files, const std::string& dos_name, const std::vector<std::string>& argv) {
  // Only a plain name of the current directory runs: the name never reaches a shell.
  if (dos_name.find_first_of("\\/:") != std::string::npos) return -1;
  auto path = files.resolve(dos_name);
  if (!path) return -1;
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, path->c_str(), nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (!WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace pc
