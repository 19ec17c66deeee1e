// Start-up and shutdown of the station: start-up notes in the shell's state what
// shutdown puts back.
#pragma once

#include <cstdint>

#include "shell/shell_state.h"

namespace vfs {

struct Station;

inline constexpr const char* kFontPattern = "*.FON";
inline constexpr const char* kStartupFontOptions = "t'helv'h30w20b";
inline constexpr const char* kFontRegistrationFailure = "Error: can't register fonts";
inline constexpr const char* kFontSelectionFailure = "Error: Can't set font";
inline constexpr const char* kEventProgram = "_evt.tt";

// Returns 0, or the exit status (1) when the fonts fail (shell.startup_failure says
// why); the caller ends the program then.
int16_t start_up(Station& s, ShellState& shell);
int16_t run_event_program(Station& s);
int16_t shut_down(Station& s, const ShellState& shell);

}  // namespace vfs
