/*
 * Each member sets one of the station's settings to the constructor's matching argument through
 * ScopedValue, in declaration order.
 */
#include "instrument/attendance_scope.h"

#include "station.h"

namespace vfs {

AttendanceScope::AttendanceScope(Station& s, bool operator_present, TestLength length, FieldEditing editing)
    : present_(s.attendance.operator_present, operator_present),
      length_(s.stimulus.length, length),
      editing_(s.records.field_editing, editing) {}

}  // namespace vfs
