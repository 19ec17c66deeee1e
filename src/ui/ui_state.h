// The menu model (8000 cells that hold every screen of the menu file), the screen drawn
// and the window geometry of the screen last drawn.
#pragma once

#include <array>
#include <cstdint>

namespace vfs {

inline constexpr std::size_t kMenuModelCells = 8000;
using MenuModel = std::array<int16_t, kMenuModelCells>;

struct UiState {
  std::array<int16_t, kMenuModelCells> menu_model{};  // MenuModel
  int16_t current_screen = 1;
  int16_t window_left = 0;
  int16_t window_right = 0;
  int16_t window_top = 0;
  int16_t window_bottom = 0;
};

}  // namespace vfs
