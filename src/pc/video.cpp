/*
 * Looks mode numbers up in a fixed table; set_mode copies the entry, sizes the framebuffer to
 * width times height palette indexes in graphics modes or empties it in text modes, and resets the
 * palette.
 */
#include "pc/video.h"

#include <algorithm>
#include <array>

namespace pc {

namespace {
constexpr std::array<ModeInfo, 9> kModes = {{
    {0, false, 40, 25, 0},
    {1, false, 40, 25, 0},
    {2, false, 80, 25, 0},
    {3, false, 80, 25, 0},
    {7, false, 80, 25, 0},
    {13, true, 320, 200, 8},
    {14, true, 640, 200, 8},
    {16, true, 640, 350, 14},
    {18, true, 640, 480, 16},
}};
}  // namespace

std::optional<ModeInfo> mode_info(int16_t number) {
  for (const auto& m : kModes)
    if (m.number == number) return m;
  return std::nullopt;
}

// Mode 3 is in the table, so mode_info returns a value here; the framebuffer starts empty.
Video::Video() : mode_(*mode_info(kStartupMode)) {}

bool Video::set_mode(int16_t number) {
  if (number == -1) number = kStartupMode;
  auto info = mode_info(number);
  if (!info) return false;
  mode_ = *info;
  if (mode_.graphics)
    pixels_.assign(static_cast<std::size_t>(mode_.width) * static_cast<std::size_t>(mode_.height), 0);
  else
    pixels_.clear();
  palette_.reset();
  return true;
}

}  // namespace pc
