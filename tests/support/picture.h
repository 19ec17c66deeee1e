// A picture of palette indexes with its palette: what a graphics screen showed, taken
// from a presented screen or straight from a PC's video memory, for pixel checks,
// golden comparisons and pictures of regions as rows of characters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/host.h"
#include "pc/palette.h"
#include "pc/video.h"

namespace testing_support {

struct Picture {
  int16_t mode = 0;
  int width = 0, height = 0;
  std::vector<uint8_t> indexes;  // width x height, row by row
  pc::PaletteColors palette{};

  // The graphics pixels of a screen (empty for a text screen).
  static Picture of(const pc::ScreenView& screen);
  static Picture of(const pc::Video& video);

  bool empty() const { return indexes.empty(); }
  uint8_t at(int x, int y) const {
    return indexes[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
  // Pixels whose index is not 0.
  int count_set() const;
  // Rows y1..y2 of columns x1..x2, '.' for index 0 and the index as a hex digit otherwise.
  std::vector<std::string> ascii(int x1, int y1, int x2, int y2) const;
};

}  // namespace testing_support
