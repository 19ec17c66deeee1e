/*
 * A test is kept when it is full-length or answered at least once.
 */
#include "instrument/keep_rule.h"

namespace vfs {

bool keeps_test(bool full_length, int answered_trials) { return full_length || answered_trials > 0; }

}  // namespace vfs
