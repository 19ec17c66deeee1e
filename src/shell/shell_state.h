// What start-up saves and shutdown restores, and the key time-out scale.
#pragma once

#include <cstdint>

namespace vfs {

struct ShellState {
  int16_t saved_text_color = 7;
  int32_t saved_background_color = 0;
  int16_t saved_text_row = 1;
  int16_t saved_text_column = 1;
  // The single-precision value nearest to 0.091 (slightly below it).
  float key_timeout_factor = 0.091f;
  // Someone operates the station: reads that give up so that the unattended tour goes
  // on wait for a key instead (read_key_unattended, wait_key_unattended). The operator
  // console sets it.
  bool operator_present = false;
  // The message of a failed start-up (empty when it went well).
  const char* startup_failure = "";
};

}  // namespace vfs
