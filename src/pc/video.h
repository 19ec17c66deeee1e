// Video modes and the graphics framebuffer. Text modes (0..3, 7) show a text page; the
// 16-colour graphics modes (13: 320 x 200, 14: 640 x 200, 16: 640 x 350, 18: 640 x 480)
// hold one page of palette indexes. Other mode numbers are refused and change nothing.
// Setting a mode clears its memory and resets the palette, as the hardware did.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pc/palette.h"

namespace pc {

inline constexpr int16_t kStartupMode = 3;

struct ModeInfo {
  int16_t number;
  bool graphics;
  int width;        // pixels (graphics) or columns (text)
  int height;       // pixels (graphics) or rows (text)
  int cell_height;  // pixel height of a text cell drawn in graphics modes
};

std::optional<ModeInfo> mode_info(int16_t number);

class Video {
 public:
  Video();

  // -1 returns to the start-up mode. Returns false (and changes nothing) for modes that
  // this PC does not have.
  bool set_mode(int16_t number);
  const ModeInfo& mode() const { return mode_; }
  bool graphics() const { return mode_.graphics; }
  int width() const { return mode_.graphics ? mode_.width : 0; }
  int height() const { return mode_.graphics ? mode_.height : 0; }

  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  uint8_t pixel(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(mode_.width) + static_cast<std::size_t>(x)];
  }

  Palette& palette() { return palette_; }
  const Palette& palette() const { return palette_; }

 private:
  ModeInfo mode_;
  std::vector<uint8_t> pixels_;
  Palette palette_;
};

}  // namespace pc
