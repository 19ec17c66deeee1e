// A text snapshot of the headless harness (NNNN.json: mode, page, cursor, palette, 25
// rows of UTF-8 text and 25 rows of attribute bytes in hex) read back into the screen it
// shows, so that it can be drawn with the PC font as the window draws it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pc/host.h"

namespace snapshot2png {

struct TextSnapshot {
  int16_t mode = 3;
  int page = 0;
  int cursor_row = 1;
  int cursor_col = 1;
  bool cursor_visible = false;
  pc::PaletteColors palette{};
  std::array<uint8_t, 4000> text{};  // 80 x 25 cells: character byte, attribute byte
};

// Nothing, with the reason in error, for text that is not a text snapshot (a character
// the PC's character set lacks, a row of the wrong length, a missing field).
std::optional<TextSnapshot> read_text_snapshot(std::string_view json, std::string& error);

// The screen the snapshot shows; its spans point into the snapshot.
pc::ScreenView screen_of(const TextSnapshot& snapshot);

}  // namespace snapshot2png
