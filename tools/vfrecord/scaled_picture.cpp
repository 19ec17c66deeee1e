/*
 * Widens a picture by nearest-neighbour sampling: each output pixel is mapped back to a source
 * pixel by integer division, so pixels are repeated and never blended.
 */
#include "scaled_picture.h"

namespace vfrecord {

Picture scaled_picture(const Picture& p, int width) {
  // A width at or below the picture's own, or a picture of zero width, gives back an unchanged
  // copy.
  if (width <= p.width || p.width <= 0) return p;
  Picture out;
  out.width = width;
  out.height = static_cast<int>(static_cast<long long>(p.height) * width / p.width);
  out.palette = p.palette;
  out.indexes.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    const int sy = static_cast<int>(static_cast<long long>(y) * p.height / out.height);
    for (int x = 0; x < out.width; ++x) {
      // Example: 640x480 scaled to width 1000 gives height 480*1000/640 = 750, and output x 999
      // reads source x 999*640/1000 = 639, the last column. The products are taken in long long so
      // they cannot overflow int.
      const int sx = static_cast<int>(static_cast<long long>(x) * p.width / out.width);
      out.indexes[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)] =
          p.indexes[static_cast<std::size_t>(sy) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(sx)];
    }
  }
  return out;
}

}  // namespace vfrecord
