// What start-up saves and shutdown restores, and how start-up went. The shell's own:
// the entry holds it and hands it to start-up and shutdown; the Station never does.
#pragma once

#include <cstdint>

namespace vfs {

struct ShellState {
  int16_t saved_text_color = 7;
  int32_t saved_background_color = 0;
  int16_t saved_text_row = 1;
  int16_t saved_text_column = 1;
  // The message of a failed start-up (empty when it went well).
  const char* startup_failure = "";
};

}  // namespace vfs
