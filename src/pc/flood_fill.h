// Flood fill: the 4-connected region around a seed of pixels that are not of the
// boundary colour, inside a clip box, found span by span in breadth-first order (a
// queue, never recursion). Each pixel is visited once, marked with a generation stamp
// (so nothing needs clearing between fills); that keeps the fill finite where the
// painter leaves pixels unchanged (the 0 bits of a fill mask) or paints them in the
// boundary colour.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace pc {

struct ClipBox {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // inclusive; empty when x2 < x1 or y2 < y1
  bool empty() const { return x2 < x1 || y2 < y1; }
  bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

class FloodFill {
 public:
  // Paints the pixels x_from .. x_to of row y (already inside the clip box).
  using SpanPainter = std::function<void(int y, int x_from, int x_to)>;

  // pixels: width x height indexes, read to find the boundary; the clip box must lie
  // inside the picture.
  void run(const std::vector<uint8_t>& pixels, int width, int height, ClipBox clip, int x, int y, uint8_t boundary,
           const SpanPainter& paint);

 private:
  struct Seed {
    int x, y;
  };
  bool begin_generation(int width, int height);

  std::vector<uint32_t> stamps_;
  uint32_t generation_ = 0;
  std::vector<Seed> queue_;
};

}  // namespace pc
