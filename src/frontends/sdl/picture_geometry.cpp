/*
 * Computes the picture's display size, its letterboxed place in the output, the starting window
 * scale and which destination rows show a band of source rows, all by integer arithmetic.
 */
#include "frontends/sdl/picture_geometry.h"

#include <algorithm>

namespace frontends {

namespace {
// Room for a title bar and borders that the screen area reported by the system may not
// have taken off yet.
constexpr int kFrameAllowance = 64;
}  // namespace

Size display_size(Size picture, bool aspect) {
  if (!aspect || picture.width <= 0) return picture;
  // Height follows width at 4:3: a width of 640 gives 480, whatever the source height.
  return Size{picture.width, picture.width * 3 / 4};
}

Rect picture_rect(Size display, Size output) {
  if (display.width <= 0 || display.height <= 0 || output.width <= 0 || output.height <= 0) return {};
  // The largest whole factor fitting both sides, or 0 when the output is smaller than the display
  // either way; 640 x 480 in 1400 x 1000 gives min(2, 2) = 2.
  int scale = std::min(output.width / display.width, output.height / display.height);
  int w = 0;
  int h = 0;
  if (scale >= 1) {
    w = display.width * scale;
    h = display.height * scale;
  } else if (static_cast<long long>(output.width) * display.height <=
             static_cast<long long>(output.height) * display.width) {
    // Narrower than the picture's shape: full width.
    w = output.width;
    h = std::max(1, static_cast<int>(static_cast<long long>(output.width) * display.height / display.width));
  } else {
    h = output.height;
    // Output wider than the picture's shape: full height, width in proportion, at least 1.
    w = std::max(1, static_cast<int>(static_cast<long long>(output.height) * display.width / display.height));
  }
  // The leftover is halved rounding down, so an odd spare pixel goes to the right or bottom.
  return Rect{(output.width - w) / 2, (output.height - h) / 2, w, h};
}

int initial_scale(Size display, Size usable_screen, int requested) {
  if (requested > 0) return requested;
  if (display.width <= 0 || display.height <= 0) return 1;
  int by_width = usable_screen.width / display.width;
  // Only the height loses the frame allowance: 640 x 480 on 1920 x 1080 gives min(3, 1016 / 480 =
  // 2) = 2.
  int by_height = (usable_screen.height - kFrameAllowance) / display.height;
  return std::max(1, std::min(by_width, by_height));
}

RowRange rows_showing(int first_source, int last_source, int dest_length, int source_length) {
  if (dest_length <= 0 || source_length <= 0 || first_source > last_source) return {};
  // nearest_source never decreases: start near the answer and step onto it.
  int first = static_cast<int>(static_cast<long long>(first_source) * dest_length / source_length);
  first = std::clamp(first, 0, dest_length);
  while (first > 0 && nearest_source(first - 1, dest_length, source_length) >= first_source) --first;
  while (first < dest_length && nearest_source(first, dest_length, source_length) < first_source) ++first;
  int end = static_cast<int>(static_cast<long long>(last_source + 1) * dest_length / source_length);
  end = std::clamp(end, first, dest_length);
  while (end < dest_length && nearest_source(end, dest_length, source_length) <= last_source) ++end;
  while (end > first && nearest_source(end - 1, dest_length, source_length) > last_source) --end;
  // end is one past the last row mapping to at most last_source; it equals first when shrinking
  // skips the whole band.
  return RowRange{first, end};
}

}  // namespace frontends
