// Asks a window to close, as a window manager's close button does (WM_DELETE_WINDOW).
#pragma once

#include <string>

namespace sdl_e2e {

bool ask_window_to_close(const std::string& display, unsigned long window);

}  // namespace sdl_e2e
