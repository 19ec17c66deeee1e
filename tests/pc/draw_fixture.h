// A 640 x 350 graphics screen with its drawing unit, and pictures of screen regions as
// rows of characters (the shared Picture's: '.' for palette index 0, the index as a hex
// digit otherwise).
#pragma once

#include <string>
#include <vector>

#include "pc/draw.h"
#include "pc/video.h"
#include "support/picture.h"

namespace draw_testing {

struct Screen {
  explicit Screen(int16_t mode = 16) : draw(video) {
    video.set_mode(mode);
    draw.reset();
  }
  uint8_t at(int x, int y) const { return video.pixel(x, y); }
  // Rows y1..y2 of columns x1..x2.
  std::vector<std::string> picture(int x1, int y1, int x2, int y2) const {
    return testing_support::Picture::of(video).ascii(x1, y1, x2, y2);
  }
  int count_set() const { return testing_support::Picture::of(video).count_set(); }

  pc::Video video;
  pc::Draw draw;
};

}  // namespace draw_testing
