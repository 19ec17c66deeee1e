// The operator console's keys, as pure decisions: which command a key gives, and where
// the arrows move the selected preset in the 3 x 5 grid of the main screen (presets 1-5,
// 6-10 and 11-15 in columns; no wrap).
#pragma once

#include <cstdint>

#include "base/wait_key.h"

namespace vfs {

enum class OperatorCommand {
  none,
  move_preset,   // an arrow
  run_test,      // F3, Enter
  show_results,  // F2
  show_points,   // F5
  help,          // F1
  diagnosis,     // F8, End
  tour,          // F4
  read_record,   // F6
  write_record,  // F7
  subject,       // F9
  quit,          // F10, Esc
};

OperatorCommand operator_command(pc::PcKey key);

// The preset an arrow key (its scan code) selects from `preset` (1..15); the same
// preset where the arrow leads out of the grid.
int16_t moved_preset(int16_t preset, uint8_t arrow_scan);

}  // namespace vfs
