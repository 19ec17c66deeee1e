#include "stimulus/test_keeping.h"

#include "station.h"
#include "stimulus/run_test.h"

namespace vfs {

int16_t run_kept_test(Station& s) {
  if (s.stimulus.keeping != nullptr) return s.stimulus.keeping->run_kept(s);
  return run_test(s);
}

}  // namespace vfs
