// Waits for a window to be shown: the test knows the program's window is there by the X
// server's word (a window of that name mapped), not by looking again and again.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace sdl_e2e {

// The first top-level window of that name that is mapped on the display, once there is
// one; nothing when none is by the end of `patience` or the display cannot be opened.
std::optional<unsigned long> wait_for_window(const std::string& display, const std::string& name,
                                             std::chrono::milliseconds patience);

}  // namespace sdl_e2e
