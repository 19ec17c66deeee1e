#include "stimulus/test_keeping.h"

#include <string>

#include "base/wait_key.h"
#include "station.h"
#include "stimulus/run_test.h"
#include "stimulus/test_start_check.h"

namespace vfs {

namespace {

// The bell, the reason beside the screen at once, and the keeper told (for the
// operator's status line).
void refuse_test(Station& s, const std::string& why) {
  bell(s);
  s.pc.host().say("vfstation: test not started: " + why);
  if (s.stimulus.keeping != nullptr) s.stimulus.keeping->refused(why);
}

}  // namespace

int16_t run_kept_test(Station& s) {
  if (const auto why = why_a_test_cannot_start(s.pc.host().shown_size())) {
    refuse_test(s, *why);
    return 0;
  }
  if (s.stimulus.keeping != nullptr) return s.stimulus.keeping->run_kept(s);
  return run_test(s);
}

}  // namespace vfs
