// Which tests are kept in RECORDS. An operator's test (a full-length one) always is: it
// was started for a subject. The tour's demonstration is kept only when somebody took
// part, that is answered at least one of its trials; an unattended tour would otherwise
// fill the disk with tests nobody saw. A pure decision on the test's outcome.
#pragma once

namespace vfs {

bool keeps_test(bool full_length, int answered_trials);

}  // namespace vfs
