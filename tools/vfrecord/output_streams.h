// The program's own streams looked at before it exits: standard output is flushed, and
// a stream that failed (a full disk, /dev/full) makes the exit status at least 1, with
// one line on standard error when that can still be written, so a run whose output was
// lost never reports success.
#pragma once

#include <ostream>
#include <string>

namespace vfrecord {

// `who` begins the line: "vfrecord show".
int status_after_streams(int status, const std::string& who, std::ostream& out, std::ostream& err);

}  // namespace vfrecord
