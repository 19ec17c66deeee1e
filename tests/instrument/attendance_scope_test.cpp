// Who attends the station, how long its tests run and how fields take a name, lent for a scope: the console's
// settings, the tour's inside them, and each put back as the scope ends, by a stop
// request too.
#include "instrument/attendance_scope.h"

#include <gtest/gtest.h>

#include "pc/host.h"
#include "station.h"
#include "support/test_station.h"

namespace {

struct Settings {
  bool present;
  int16_t presentations;
  bool demonstration;
  vfs::FieldEditing editing;
  bool operator==(const Settings&) const = default;
};

Settings settings_of(const vfs::Station& s) {
  return {s.attendance.operator_present, s.stimulus.length.presentations, s.stimulus.length.demonstration,
          s.records.field_editing};
}

TEST(AttendanceScope, LendsTheSettingsAndPutsBackTheEarlierOnesAlsoWhenAStopUnwinds) {
  testing_support::TestStation t;
  vfs::Station& s = t.station;
  const Settings unattended{false, vfs::kTourPresentations, true, vfs::FieldEditing::overwrite};
  const Settings console{true, 5, false, vfs::FieldEditing::replace};
  ASSERT_EQ(settings_of(s), unattended);
  {
    const vfs::AttendanceScope attended(s, true, vfs::TestLength{5, false}, vfs::FieldEditing::replace);
    EXPECT_EQ(settings_of(s), console);
    {
      const vfs::AttendanceScope tour(s, false, vfs::TestLength{}, vfs::FieldEditing::overwrite);
      EXPECT_EQ(settings_of(s), unattended);
    }
    EXPECT_EQ(settings_of(s), console);
    try {
      const vfs::AttendanceScope tour(s, false, vfs::TestLength{}, vfs::FieldEditing::overwrite);
      throw pc::StopRequest{0, "asked to stop during the tour"};
    } catch (const pc::StopRequest&) {
      EXPECT_EQ(settings_of(s), console);
    }
  }
  EXPECT_EQ(settings_of(s), unattended);
}

}  // namespace
