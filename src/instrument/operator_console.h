// The operator mode: instead of the tour, a console on the main screen from which an
// operator chooses a preset and runs full-length tests on a subject, shows results and
// points, reads and writes records through the catalog, opens help and the diagnosis
// menu, and runs the tour once. No wait of the console or of what it opens times out.
#pragma once

#include <cstdint>

#include "instrument/instrument_state.h"

namespace vfs {

struct Station;

// Runs the console until the operator confirms F10 or Esc (instrument/operator_quit.h);
// returns -1 then. Its tests run through the test
// action, so they are kept (into instrument.last_test) where the entry installed the
// Instrument. While it runs the operator is present and tests are full-length
// (instrument.presentations); what was in force before comes back after. A status
// line set before (the recovery at start) is the console's first; else it greets.
int16_t run_operator_console(Station& s, InstrumentState& instrument);

}  // namespace vfs
