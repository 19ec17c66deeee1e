// What a trial journal lost of its lines while it was written (exam/trial_journal.h):
// the lines that a full disk or a file-size limit kept out, and the first failure's
// reason. The operator's status line and the journal's last line tell it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vfs {

struct JournalLoss {
  bool no_file = false;         // the journal could not be made at all
  bool first_line = false;      // its first line was never written (nor any after it)
  std::vector<int64_t> trials;  // the trials whose lines are missing, ascending
  bool last_line = false;       // its last line could not be written
  int error = 0;                // errno of the first failure
  std::string why;              // its text ("No space left on device")

  bool any() const { return no_file || first_line || !trials.empty() || last_line; }
};

}  // namespace vfs
