// A scope guard for who attends the station, how long its tests run and how the
// catalog's fields take a typed name: for as long as it lives the operator is present or
// not (Attendance), tests have the given length and fields the given editing;
// what was in force before comes back when it goes, also when a stop request unwinds
// through it. The operator console holds one for its whole run and another, with nobody
// present, the tour's demonstration and the tour's editing, around the tour it runs.
#pragma once

#include "base/scoped_value.h"
#include "records/field_editing.h"
#include "stimulus/stimulus_state.h"

namespace vfs {

struct Station;

class AttendanceScope {
 public:
  AttendanceScope(Station& s, bool operator_present, TestLength length, FieldEditing editing);

 private:
  ScopedValue<bool> present_;
  ScopedValue<TestLength> length_;
  ScopedValue<FieldEditing> editing_;
};

}  // namespace vfs
