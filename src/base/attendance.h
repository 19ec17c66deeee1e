// Whether someone operates the station. Reads that give up so that the unattended tour
// goes on (read_key_unattended, wait_key_unattended) wait for a key instead while an
// operator is present; the operator console sets it for as long as it runs.
#pragma once

namespace vfs {

struct Attendance {
  bool operator_present = false;
};

}  // namespace vfs
