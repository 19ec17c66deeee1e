/*
 * Builds pictures from a screen view or from video memory, counts the pixels that are not index 0,
 * and prints a rectangle of pixels as text rows for readable test failures.
 */
#include "support/picture.h"

#include <algorithm>

namespace testing_support {

Picture Picture::of(const pc::ScreenView& screen) {
  Picture p;
  p.mode = screen.mode;
  p.palette = screen.palette;
  // A text-mode screen gives only its mode and palette; size and pixels keep their defaults.
  if (!screen.graphics) return p;
  p.width = screen.width;
  p.height = screen.height;
  p.indexes.assign(screen.pixels.begin(), screen.pixels.end());
  return p;
}

Picture Picture::of(const pc::Video& video) {
  Picture p;
  p.mode = video.mode().number;
  p.width = video.width();
  p.height = video.height();
  p.indexes = video.pixels();
  p.palette = video.palette().colors();
  return p;
}

int Picture::count_set() const {
  return static_cast<int>(std::count_if(indexes.begin(), indexes.end(), [](uint8_t i) { return i != 0; }));
}

std::vector<std::string> Picture::ascii(int x1, int y1, int x2, int y2) const {
  std::vector<std::string> rows;
  for (int y = y1; y <= y2; ++y) {
    std::string row;
    // Corners are inclusive; index 0 prints as '.', and other indexes print as their low hex
    // digit, so 16 prints as '0'.
    for (int x = x1; x <= x2; ++x) row.push_back(at(x, y) == 0 ? '.' : "0123456789ABCDEF"[at(x, y) & 15]);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace testing_support
