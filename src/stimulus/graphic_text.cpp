#include "stimulus/graphic_text.h"

#include <cstdio>
#include <cstring>

namespace vfs {

namespace {
constexpr std::size_t kOptionBufferSize = 20;
}

std::optional<std::string> font_option_string(int16_t index, int16_t height, int16_t width) {
  if (index < 0 || index >= static_cast<int16_t>(FontNameTable.size())) return std::nullopt;
  char options[kOptionBufferSize] = {};
  std::strcpy(options, "t'");
  const char* name = FontNameTable[static_cast<std::size_t>(index)];
  char size[kOptionBufferSize];
  std::snprintf(size, sizeof size, "h%dw%db", height, width);
  // The longest names leave room for six digits; a longer text would not fit.
  if (std::strlen(options) + std::strlen(name) + 1 + std::strlen(size) >= kOptionBufferSize) return std::nullopt;
  std::strcat(options, name);
  std::strcat(options, "'");
  std::strcat(options, size);
  return std::string(options);
}

int16_t select_font(Station& station, int16_t index, int16_t height, int16_t width) {
  const std::optional<std::string> options = font_option_string(index, height, width);
  if (!options) return 1;
  return station.pc.set_font(*options) != 0 ? 1 : 0;
}

int16_t thick_line_to(Station& station, int16_t x, int16_t y, int16_t style, int16_t thickness) {
  pc::Pc& pc = station.pc;
  const pc::Point from = pc.get_current_position();
  int16_t px = from.x, py = from.y;
  pc.set_line_style(static_cast<uint16_t>(style));
  const int16_t end_x = x, end_y = y;
  if (x != px) {
    // Any line that is not vertical: copies stacked upward.
    for (int16_t i = 0; i < thickness; ++i) {
      pc.line_to(x, y);
      --y;
      --py;
      pc.move_to(px, py);
    }
  } else {
    // A vertical line (or a single point): copies stacked to the left.
    for (int16_t i = 0; i < thickness; ++i) {
      pc.line_to(x, y);
      --x;
      --px;
      pc.move_to(px, py);
    }
  }
  pc.move_to(end_x, end_y);
  return 0;
}

}  // namespace vfs
