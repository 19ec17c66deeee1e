/*
 * Fills a 4-connected region span by span from a breadth-first queue of seeds. Each filled pixel
 * is stamped with the current generation, so it counts as filled only for this run.
 * begin_generation runs first to size the stamps and advance the generation.
 */
#include "pc/flood_fill.h"

#include <algorithm>

namespace pc {

bool FloodFill::begin_generation(int width, int height) {
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (stamps_.size() != size) {
    stamps_.assign(size, 0);
    generation_ = 0;
  }
  // Zero marks a pixel never stamped, so when the counter wraps every stamp is cleared and
  // counting restarts at 1.
  if (++generation_ == 0) {  // the stamps wrapped: start afresh
    std::fill(stamps_.begin(), stamps_.end(), 0u);
    generation_ = 1;
  }
  return size != 0;
}

void FloodFill::run(const std::vector<uint8_t>& pixels, int width, int height, ClipBox clip, int x, int y,
                    uint8_t boundary, const SpanPainter& paint) {
  if (clip.empty() || !clip.contains(x, y)) return;
  if (!begin_generation(width, height)) return;
  const uint32_t gen = generation_;
  const uint8_t* px = pixels.data();
  uint32_t* stamp = stamps_.data();
  auto open = [&](std::size_t at) { return stamp[at] != gen && px[at] != boundary; };

  queue_.clear();
  queue_.push_back({x, y});
  // Seeds are read by index while new ones are appended, so the vector serves as a queue; each
  // seed is copied out before pushes can reallocate it.
  for (std::size_t head = 0; head < queue_.size(); ++head) {
    const Seed s = queue_[head];
    const std::size_t row = static_cast<std::size_t>(s.y) * static_cast<std::size_t>(width);
    if (!open(row + static_cast<std::size_t>(s.x))) continue;
    int l = s.x, r = s.x;
    while (l > clip.x1 && open(row + static_cast<std::size_t>(l - 1))) --l;
    while (r < clip.x2 && open(row + static_cast<std::size_t>(r + 1))) ++r;
    std::fill(stamp + row + l, stamp + row + r + 1, gen);
    paint(s.y, l, r);
    // One seed per run of open pixels in the rows above and below the span.
    for (int ny : {s.y - 1, s.y + 1}) {
      if (ny < clip.y1 || ny > clip.y2) continue;
      const std::size_t nrow = static_cast<std::size_t>(ny) * static_cast<std::size_t>(width);
      bool in_run = false;
      for (int nx = l; nx <= r; ++nx) {
        const bool o = open(nrow + static_cast<std::size_t>(nx));
        // Only the first open pixel of each run is queued: under a span 0..9 whose next row is
        // open at 0..3 and 6..9, seeds go to x 0 and 6.
        if (o && !in_run) queue_.push_back({nx, ny});
        in_run = o;
      }
    }
  }
}

}  // namespace pc
