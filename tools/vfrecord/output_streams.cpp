/*
 * Flushes standard output, and turns a failed output or error stream into an exit status of at
 * least 1.
 */
#include "output_streams.h"

#include <algorithm>

namespace vfrecord {

int status_after_streams(int status, const std::string& who, std::ostream& out, std::ostream& err) {
  out.flush();
  const bool out_failed = !out;
  if (out_failed) err << who << ": cannot write standard output\n";
  err.flush();
  return out_failed || !err ? std::max(status, 1) : status;
}

}  // namespace vfrecord
