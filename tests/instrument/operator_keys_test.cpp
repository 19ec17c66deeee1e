// The operator console's keys: the commands, and the arrows in the 3 x 5 preset grid.
#include "instrument/operator_keys.h"

#include <gtest/gtest.h>

namespace {

using vfs::OperatorCommand;

// A key with the extended flag set, given by its scan code, as the F-keys and arrows are.
pc::PcKey ext(uint8_t scan) { return {scan, true}; }
// An ordinary key given by its character code, such as 13 (Enter, which the cases expect to give
// run_test) or 27 (Esc, which they expect to give quit).
pc::PcKey plain(uint8_t code) { return {code, false}; }

// Some commands have two keys: F3 or Enter runs a test, F10 or Esc quits, and F8 or End gives
// diagnosis. Any arrow gives move_preset, and moved_preset then decides where it goes.
TEST(OperatorKeys, KeysGiveTheirCommands) {
  const struct {
    pc::PcKey key;
    OperatorCommand command;
  } cases[] = {
      {ext(pc::scan::F3), OperatorCommand::run_test},
      {plain(13), OperatorCommand::run_test},
      {ext(pc::scan::F2), OperatorCommand::show_results},
      {ext(pc::scan::F5), OperatorCommand::show_points},
      {ext(pc::scan::F1), OperatorCommand::help},
      {ext(pc::scan::F8), OperatorCommand::diagnosis},
      {ext(pc::scan::End), OperatorCommand::diagnosis},
      {ext(pc::scan::F4), OperatorCommand::tour},
      {ext(pc::scan::F6), OperatorCommand::read_record},
      {ext(pc::scan::F7), OperatorCommand::write_record},
      {ext(pc::scan::F10), OperatorCommand::quit},
      {plain(27), OperatorCommand::quit},
      {ext(pc::scan::Up), OperatorCommand::move_preset},
      {ext(pc::scan::Right), OperatorCommand::move_preset},
      // 'H' has the Up key's code and 'D' F10's: only the extended keys count.
      {plain('H'), OperatorCommand::none},
      {plain('D'), OperatorCommand::none},
      {ext(pc::scan::F9), OperatorCommand::subject},
  };
  for (const auto& c : cases)
    EXPECT_EQ(vfs::operator_command(c.key), c.command) << int(c.key.code) << (c.key.extended ? " extended" : "");
}

// Presets 1 to 15 run down columns of five, so Down adds 1 and Right adds 5. A move that would
// leave the grid keeps the preset: 5 Down stays 5, 6 Up stays 6, and 11 Right stays 11.
TEST(OperatorKeys, ArrowsMoveInTheGridWithoutWrapping) {
  const struct {
    int16_t from;
    uint8_t arrow;
    int16_t to;
  } cases[] = {
      {1, pc::scan::Down, 2},  {5, pc::scan::Down, 5},  {1, pc::scan::Up, 1},     {6, pc::scan::Up, 6},
      {7, pc::scan::Up, 6},    {1, pc::scan::Right, 6}, {6, pc::scan::Right, 11}, {11, pc::scan::Right, 11},
      {13, pc::scan::Left, 8}, {3, pc::scan::Left, 3},  {15, pc::scan::Down, 15}, {10, pc::scan::Right, 15},
      {0, pc::scan::Down, 1},  {16, pc::scan::Left, 1},  // a preset outside the grid starts at the first
  };
  // A preset outside 1 to 15, such as 0 or 16, becomes 1 whatever the arrow, rather than being
  // moved from 1: 0 Down gives 1, not 2.
  for (const auto& c : cases) EXPECT_EQ(vfs::moved_preset(c.from, c.arrow), c.to) << c.from << " " << int(c.arrow);
}

}  // namespace
