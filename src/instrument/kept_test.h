// The test action as the station runs it (ActionTable slot 2), in the tour and for the
// operator alike: run_test, with a trial journal written as the trials end, and the
// record of a test that ended with entries written at once as a new file in RECORDS,
// before anything can replace the current record. A failed write rings the bell; an
// earlier file is never touched.
#pragma once

#include <cstdint>
#include <string>

#include "stimulus/stimulus_state.h"

namespace vfs {

struct Station;

// What the last test left.
struct KeptTest {
  TestEnd end = TestEnd::not_run;
  int values = 0;           // value_count of the record it left
  std::string record_path;  // where it was kept (empty: not written)
  std::string failure;      // why a record with entries was not written
};

int16_t run_and_keep_test(Station& s);

}  // namespace vfs
