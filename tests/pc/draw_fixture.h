// A 640 x 350 graphics screen with its drawing unit, and pictures of screen regions as
// rows of characters ('.' for palette index 0, the index as a hex digit otherwise).
#pragma once

#include <string>
#include <vector>

#include "pc/draw.h"
#include "pc/video.h"

namespace draw_testing {

struct Screen {
  explicit Screen(int16_t mode = 16) : draw(video) {
    video.set_mode(mode);
    draw.reset();
  }
  uint8_t at(int x, int y) const { return video.pixel(x, y); }
  // Rows y1..y2 of columns x1..x2.
  std::vector<std::string> picture(int x1, int y1, int x2, int y2) const {
    std::vector<std::string> rows;
    for (int y = y1; y <= y2; ++y) {
      std::string row;
      for (int x = x1; x <= x2; ++x) row.push_back(at(x, y) == 0 ? '.' : "0123456789ABCDEF"[at(x, y)]);
      rows.push_back(row);
    }
    return rows;
  }
  int count_set() const {
    int n = 0;
    for (uint8_t p : video.pixels()) n += p != 0;
    return n;
  }

  pc::Video video;
  pc::Draw draw;
};

}  // namespace draw_testing
