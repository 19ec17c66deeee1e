// Child programs: runs a program of the current directory (its name matched
// case-insensitively) with the given argument list, no shell, the inherited
// environment, and waits for it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pc/dos_files.h"

namespace pc {

// Starts the program; its process id, or nothing when it cannot be started (missing,
// not executable, not a plain name of the current directory).
std::optional<int> spawn_program(const DosFiles& files, const std::string& dos_name,
                                 const std::vector<std::string>& argv);
// Blocks until the child ends: its wait status, or -1 when it cannot be waited for.
int wait_for_child(int pid);
// The exit status of a wait status; -1 for a child that did not end normally.
int exit_status_of(int wait_status);

}  // namespace pc
