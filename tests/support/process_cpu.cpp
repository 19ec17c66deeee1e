/*
 * Reads a running program's user and system processor time from its /proc stat line and converts
 * it from clock ticks to seconds.
 */
#include "support/process_cpu.h"

#include <unistd.h>

#include <sstream>
#include <string>

#include "support/files.h"

namespace testing_support {

std::optional<double> process_cpu_seconds(pid_t pid) {
  const std::string stat = read_bytes("/proc/" + std::to_string(pid) + "/stat");
  // After the program's name in parentheses: state (field 3) ... utime (14), stime (15).
  const std::size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(name_end + 1));
  std::string skipped;
  for (int field = 3; field < 14; ++field) fields >> skipped;
  unsigned long long user = 0;
  unsigned long long system = 0;
  if (!(fields >> user >> system)) return std::nullopt;
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace testing_support
