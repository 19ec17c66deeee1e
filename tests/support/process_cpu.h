// The processor time a running program has used so far, as the kernel counts it.
#pragma once

#include <sys/types.h>

#include <optional>

namespace testing_support {

// User and system seconds of all the program's threads; nothing when it cannot be read
// (the program was already waited for).
std::optional<double> process_cpu_seconds(pid_t pid);

}  // namespace testing_support
