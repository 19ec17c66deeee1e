// A scope guard for who attends the station and how long its tests run: for as long as
// it lives the operator is present or not (Attendance) and tests have the given length;
// what was in force before comes back when it goes, also when a stop request unwinds
// through it. The operator console holds one for its whole run and another, with nobody
// present and the tour's demonstration, around the tour it runs.
#pragma once

#include "base/scoped_value.h"
#include "stimulus/stimulus_state.h"

namespace vfs {

struct Station;

class AttendanceScope {
 public:
  AttendanceScope(Station& s, bool operator_present, TestLength length);

 private:
  ScopedValue<bool> present_;
  ScopedValue<TestLength> length_;
};

}  // namespace vfs
