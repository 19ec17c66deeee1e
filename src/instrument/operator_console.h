// The operator mode: instead of the tour, a console on the main screen from which an
// operator chooses a preset and runs full-length tests on a subject, shows results and
// points, reads and writes records through the catalog, opens help and the diagnosis
// menu, and runs the tour once. No wait of the console or of what it opens times out.
#pragma once

#include <cstdint>

namespace vfs {

struct Station;

// Runs the console until F10 or Esc; returns -1 then.
int16_t run_operator_console(Station& s);

}  // namespace vfs
