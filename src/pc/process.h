// Child programs: runs a program of the current directory (its name matched
// case-insensitively) with the given argument list, no shell, the inherited
// environment, and waits for it.
#pragma once

#include <string>
#include <vector>

#include "pc/dos_files.h"

namespace pc {

// The child's exit status, or -1 when it cannot be started (missing, not executable)
// or did not end normally.
int run_program(const DosFiles& files, const std::string& dos_name, const std::vector<std::string>& argv);

}  // namespace pc
