// The operator console as the entry wires it, through the unit fixture, so that a test
// can fill the disk under the journal: the status line after the test leads with what
// the journal lost, then where the record is, never that it was saved.
#include "instrument/operator_console.h"

#include <gtest/gtest.h>

#include "base/wait_key.h"
#include "instrument/instrument.h"
#include "shell/startup.h"
#include "support/journal_disk.h"
#include "support/run_station.h"
#include "support/test_station.h"

namespace {

// Noon of 13 December 2025 on the virtual calendar.
constexpr int64_t kCalendar = 1765627200;

TEST(OperatorConsole, TheStatusLineSaysThatTheJournalStoppedBeingWritten) {
  testing_support::TempDir dir;
  testing_support::copy_station_dir(dir.path());
  testing_support::TestStation t(dir.path());
  t.frontend.clock_ = pc::VirtualClock(kCalendar);
  vfs::InstrumentState settings;
  settings.operator_mode = true;
  settings.presentations = 1;
  settings.subject = vfs::Subject{"P0001", {}, {}, {}, {}};
  settings.eye = vfs::Eye::right;
  vfs::Instrument instrument(settings, journal_disk::table);
  instrument.install(t.station);
  vfs::ShellState shell;
  ASSERT_EQ(vfs::start_up(t.station, shell), 0);
  t.station.stimulus.preset_number = 6;  // reaction trials over 56 points
  journal_disk::reset(4);                // the first line, the ready line, trials 1 and 2
  t.frontend.press(vfs::KEY_ENTER);      // a test; its trials all time out
  t.frontend.press(' ');                 // its ready screen
  // The console's next read finds the key script at its end.
  EXPECT_THROW(vfs::run_operator_console(t.station, instrument.state), pc::StopRequest);
  EXPECT_EQ(instrument.state.status, "Journal incomplete: trials 3-56 and end lost; record RECORDS\\12130001.OP4");
  EXPECT_EQ(instrument.state.last_test.journal_fault, "trial 3 not written (No space left on device)");
}

}  // namespace
