/*
 * Turns each key the console reads into a command and moves the selected preset through the main
 * screen's grid. Both are pure functions: for an arrow, the console's loop takes move_preset here,
 * then passes the same key's scan code to moved_preset.
 */
#include "instrument/operator_keys.h"

namespace vfs {

namespace {

// Presets fill a column of five rows before the next of the three columns begins.
constexpr int kRows = 5;
constexpr int kColumns = 3;

}  // namespace

OperatorCommand operator_command(pc::PcKey key) {
  if (!key.extended) {
    if (key.code == KEY_ENTER) return OperatorCommand::run_test;
    if (key.code == kEscByte) return OperatorCommand::quit;
    return OperatorCommand::none;
  }
  switch (key.code) {
    case pc::scan::Up:
    case pc::scan::Down:
    case pc::scan::Left:
    case pc::scan::Right: return OperatorCommand::move_preset;
    case pc::scan::F1: return OperatorCommand::help;
    case pc::scan::F2: return OperatorCommand::show_results;
    case pc::scan::F3: return OperatorCommand::run_test;
    case pc::scan::F4: return OperatorCommand::tour;
    case pc::scan::F5: return OperatorCommand::show_points;
    case pc::scan::F6: return OperatorCommand::read_record;
    case pc::scan::F7: return OperatorCommand::write_record;
    case pc::scan::F8:
    case pc::scan::End: return OperatorCommand::diagnosis;
    case pc::scan::F9: return OperatorCommand::subject;
    case pc::scan::F10: return OperatorCommand::quit;
    default: return OperatorCommand::none;
  }
}

int16_t moved_preset(int16_t preset, uint8_t arrow_scan) {
  // A preset outside 1..15 selects preset 1. Preset 7 is row 1, column 1; Right makes column 2, so
  // 2 * 5 + 1 + 1 = 12.
  if (preset < 1 || preset > kRows * kColumns) return 1;
  int row = (preset - 1) % kRows;
  int column = (preset - 1) / kRows;
  switch (arrow_scan) {
    case pc::scan::Up: row = row > 0 ? row - 1 : row; break;
    case pc::scan::Down: row = row < kRows - 1 ? row + 1 : row; break;
    case pc::scan::Left: column = column > 0 ? column - 1 : column; break;
    case pc::scan::Right: column = column < kColumns - 1 ? column + 1 : column; break;
    default: break;
  }
  return static_cast<int16_t>(column * kRows + row + 1);
}

}  // namespace vfs
