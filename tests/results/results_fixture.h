// A station in the test's graphics mode with the diagram palette, and records built
// entry by entry, for the tests of the eye-field diagrams.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pc/draw.h"
#include "results/diagram_style.h"
#include "support/record_builder.h"
#include "support/test_station.h"

namespace results_test {

// The inner box of the chart frame for the 640 x 350 screen.
inline constexpr int16_t kLeft = 442, kTop = 52, kRight = 618, kBottom = 148;

using Entry = testing_support::RecordEntry;

struct DiagramStation : testing_support::TestStation {
  DiagramStation() : TestStation(VFS_STATION_DIR, {.graphics = true}) {
    pc.remap_all_palette(station.config.diagram_palette);
    pc.set_clip_region(0, 0, 640, 350);
    station.results.scale_low = 0.0f;
    station.results.scale_high = 1.0f;
  }
  // The entries, three cells each, all of which the view evaluates.
  void store(const std::vector<Entry>& entries) { testing_support::store_entries(record(), entries, 0.0f); }
  uint8_t pixel(int x, int y) const {
    const pc::ScreenView v = pc.screen();
    return v.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(v.width) + static_cast<std::size_t>(x)];
  }
  // Whether any pixel of the text cell (one-based row and column) is not background.
  bool cell_has_ink(int row, int column) const {
    const int cell = pc.screen().cell_height;
    for (int y = (row - 1) * cell; y < row * cell; ++y)
      for (int x = (column - 1) * 8; x < column * 8; ++x)
        if (pixel(x, y) != 0) return true;
    return false;
  }
  // The 8 x 8 block at (x, y) (aligned to 8) shows band b: mask bits in colour b, the
  // rest background.
  ::testing::AssertionResult shows_band(int x, int y, int band) const {
    const pc::FillMask& mask = vfs::kFillMaskTable[static_cast<std::size_t>(band)];
    for (int py = y; py < y + 8; ++py)
      for (int px = x; px < x + 8; ++px) {
        const bool set = (mask[static_cast<std::size_t>(py % 8)] >> (7 - px % 8)) & 1;
        const uint8_t want = set ? static_cast<uint8_t>(band) : 0;
        if (pixel(px, py) != want)
          return ::testing::AssertionFailure() << "pixel (" << px << ", " << py << ") is " << int(pixel(px, py))
                                               << ", band " << band << " wants " << int(want);
      }
    return ::testing::AssertionSuccess();
  }
  // No pixel of the box (inclusive) has any colour but the background.
  ::testing::AssertionResult blank(int x1, int y1, int x2, int y2) const {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (pixel(x, y) != 0)
          return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(pixel(x, y));
    return ::testing::AssertionSuccess();
  }
};

}  // namespace results_test
