#include "pc/draw.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "pc/direction_sweep.h"
#include "pc/ellipse_geometry.h"
#include "pc/line_geometry.h"

namespace pc {

namespace {

// The station's coordinates are 16-bit values; wider ones wrap as they would there.
int c16(int v) { return static_cast<int16_t>(v); }

}  // namespace

void Draw::reset() {
  color_ = 15;
  style_ = 0xFFFF;
  style_phase_ = 0;
  continues_path_ = false;
  mask_.reset();
  clip_x1_ = 0;
  clip_y1_ = 0;
  clip_x2_ = video_.width() - 1;
  clip_y2_ = video_.height() - 1;
  position_ = {};
}

void Draw::set_color(int16_t color) { color_ = static_cast<int16_t>(color & 0x0F); }

void Draw::set_line_style(uint16_t style) {
  style_ = style;
  style_phase_ = 0;
  continues_path_ = false;
}

void Draw::set_fill_mask(const std::optional<FillMask>& mask) { mask_ = mask; }

void Draw::set_clip_region(int x1, int y1, int x2, int y2) {
  x1 = c16(x1), y1 = c16(y1), x2 = c16(x2), y2 = c16(y2);
  clip_x1_ = std::min(x1, x2);
  clip_x2_ = std::max(x1, x2);
  clip_y1_ = std::min(y1, y2);
  clip_y2_ = std::max(y1, y2);
}

ClipBox Draw::visible_clip() const {
  if (!video_.graphics()) return {};
  return {std::max(clip_x1_, 0), std::max(clip_y1_, 0), std::min(clip_x2_, video_.width() - 1),
          std::min(clip_y2_, video_.height() - 1)};
}

void Draw::move_to(int x, int y) {
  position_ = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
  style_phase_ = 0;
  continues_path_ = false;
}

void Draw::plot_styled(int x, int y) {
  const bool on = (style_ >> (15 - style_phase_)) & 1;
  style_phase_ = (style_phase_ + 1) & 15;
  if (on) plot_solid(x, y);
}

void Draw::plot_filled(int x, int y) {
  if (mask_ && !(((*mask_)[static_cast<std::size_t>(y & 7)] >> (7 - (x & 7))) & 1)) return;
  plot_solid(x, y);
}

void Draw::plot_solid(int x, int y) {
  if (visible_clip().contains(x, y)) put(x, y);
}

void Draw::set_pixel(int x, int y) { plot_solid(c16(x), c16(y)); }

void Draw::solid_line(int x0, int y0, int x1, int y1) {
  const ClipBox clip = visible_clip();
  if (clip.empty()) return;
  for_each_line_pixel(c16(x0), c16(y0), c16(x1), c16(y1), [&](int x, int y) {
    if (clip.contains(x, y)) put(x, y);
  });
}

void Draw::line_to(int x, int y) {
  const Point from = position_;
  position_ = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
  bool skip_first = continues_path_;
  continues_path_ = true;
  const ClipBox clip = visible_clip();
  if (clip.empty()) return;
  // The style phase advances on clipped pixels too: the pattern belongs to the line.
  uint8_t* base = video_.pixels().data();
  const std::size_t width = static_cast<std::size_t>(video_.width());
  const auto colour = static_cast<uint8_t>(color_);
  const uint16_t style = style_;
  int phase = style_phase_;
  for_each_line_pixel(from.x, from.y, position_.x, position_.y, [&](int px, int py) {
    if (skip_first) {
      skip_first = false;
      return;
    }
    const bool on = (style >> (15 - phase)) & 1;
    phase = (phase + 1) & 15;
    if (on && clip.contains(px, py)) base[static_cast<std::size_t>(py) * width + static_cast<std::size_t>(px)] = colour;
  });
  style_phase_ = phase;
}

void Draw::fill_span(int y, int x_from, int x_to) {
  uint8_t* row = video_.pixels().data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(video_.width());
  const auto colour = static_cast<uint8_t>(color_);
  const uint8_t bits = mask_ ? (*mask_)[static_cast<std::size_t>(y & 7)] : uint8_t{0xFF};
  if (bits == 0xFF) {
    std::memset(row + x_from, colour, static_cast<std::size_t>(x_to - x_from + 1));
    return;
  }
  if (bits == 0) return;
  for (int x = x_from; x <= x_to; ++x)
    if ((bits << (x & 7)) & 0x80) row[x] = colour;
}

void Draw::rectangle(bool filled, int x1, int y1, int x2, int y2) {
  x1 = c16(x1), y1 = c16(y1), x2 = c16(x2), y2 = c16(y2);
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  const ClipBox clip = visible_clip();
  if (clip.empty()) return;
  if (filled) {
    const int from = std::max(left, clip.x1), to = std::min(right, clip.x2);
    if (from > to) return;
    for (int y = std::max(top, clip.y1); y <= std::min(bottom, clip.y2); ++y) fill_span(y, from, to);
    return;
  }
  // The outline once round, clockwise from the top left corner, each pixel once; the
  // style starts afresh there and the line style's phase is left as it was.
  const int saved_phase = style_phase_;
  style_phase_ = 0;
  if (left == right || top == bottom) {
    for_each_line_pixel(left, top, right, bottom, [&](int x, int y) { plot_styled(x, y); });
  } else {
    for (int x = left; x <= right; ++x) plot_styled(x, top);
    for (int y = top + 1; y <= bottom; ++y) plot_styled(right, y);
    for (int x = right - 1; x >= left; --x) plot_styled(x, bottom);
    for (int y = bottom - 1; y > top; --y) plot_styled(left, y);
  }
  style_phase_ = saved_phase;
}

void Draw::ellipse(bool filled, int x1, int y1, int x2, int y2) {
  const ClipBox clip = visible_clip();
  if (clip.empty()) return;
  const EllipseShape shape(c16(x1), c16(y1), c16(x2), c16(y2));
  if (!filled) {
    for_each_outline_pixel(shape, clip.x1, clip.y1, clip.x2, clip.y2, [&](int x, int y) { put(x, y); });
    return;
  }
  for (int y = std::max(shape.top(), clip.y1); y <= std::min(shape.bottom(), clip.y2); ++y) {
    const EllipseShape::Row r = shape.row(y);
    const int from = std::max(r.fill_left, clip.x1), to = std::min(r.fill_right, clip.x2);
    if (from <= to) fill_span(y, from, to);
  }
}

namespace {

// The station computes the ends of the lines that close its ring sectors as points on
// the ellipse with truncated coordinates. Such a point lies on the pixel outline or next
// to it, but where the ray from the centre meets the outline at a grazing angle (the
// long sides of a narrow ellipse, the flat top of a wide one) the outline pixel in the
// point's direction can be many pixels away from the point itself. So an end point on
// the outline or next to it ends the arc at the outline pixel nearest to it, which
// always touches a line drawn to the same point.
constexpr int kSnapReach = 1;

struct Snap {
  bool found = false;
  int x = 0, y = 0;  // the outline pixel nearest to the point
};

// The outline pixel nearest to (px, py), if one lies within kSnapReach.
Snap nearest_outline_pixel(const EllipseShape& shape, int px, int py) {
  Snap best;
  int64_t best_d2 = 0;
  for (int y = std::max(py - kSnapReach, shape.top()); y <= std::min(py + kSnapReach, shape.bottom()); ++y) {
    const EllipseShape::Row r = shape.row(y);
    auto consider = [&](int from, int to) {
      const int x = std::clamp(px, from, to);
      const int d = std::max(std::abs(x - px), std::abs(y - py));
      if (d > kSnapReach) return;
      const int64_t d2 = static_cast<int64_t>(x - px) * (x - px) + static_cast<int64_t>(y - py) * (y - py);
      if (!best.found || d2 < best_d2) best = {true, x, y}, best_d2 = d2;
    };
    if (r.outline_is_whole_span()) {
      consider(r.fill_left, r.fill_right);
    } else {
      consider(r.fill_left, r.outline_left_end);
      consider(r.outline_right_begin, r.fill_right);
    }
  }
  return best;
}

// The shorter of the two sweeps between two different directions; none for one
// direction.
std::optional<DirectionSweep> short_sweep(HalfPixelVector a, HalfPixelVector b) {
  const int64_t turn = a.x * b.y - a.y * b.x;
  if (turn == 0 && a.x * b.x + a.y * b.y > 0) return std::nullopt;
  return turn >= 0 ? DirectionSweep(a, b) : DirectionSweep(b, a);
}

}  // namespace

void Draw::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  const ClipBox clip = visible_clip();
  if (clip.empty()) return;
  const EllipseShape shape(c16(x1), c16(y1), c16(x2), c16(y2));
  const Point ends[2] = {{static_cast<int16_t>(x3), static_cast<int16_t>(y3)},
                         {static_cast<int16_t>(x4), static_cast<int16_t>(y4)}};
  const HalfPixelVector end_vectors[2] = {shape.vector_to(ends[0].x, ends[0].y), shape.vector_to(ends[1].x, ends[1].y)};
  const DirectionSweep sweep(end_vectors[0], end_vectors[1]);
  if (sweep.full_turn()) {
    for_each_outline_pixel(shape, clip.x1, clip.y1, clip.x2, clip.y2, [&](int x, int y) { put(x, y); });
    return;
  }
  // An end point next to the outline: the sweep reaches on (or back) to the direction
  // of the outline pixel nearest to it.
  Snap snaps[2];
  std::optional<DirectionSweep> reach_on[2];
  // Only the rows between the two end rays, and the top or bottom rows when the sweep
  // passes straight up or down.
  const int from_row = shape.row_of_direction(sweep.from()), to_row = shape.row_of_direction(sweep.to());
  int low = std::min(from_row, to_row), high = std::max(from_row, to_row);
  if (sweep.contains({0, 1})) low = shape.top();
  if (sweep.contains({0, -1})) high = shape.bottom();
  for (int i = 0; i < 2; ++i) {
    if (end_vectors[i] == HalfPixelVector{}) continue;
    snaps[i] = nearest_outline_pixel(shape, ends[i].x, ends[i].y);
    if (!snaps[i].found) continue;
    reach_on[i] = short_sweep(shape.vector_to(snaps[i].x, snaps[i].y), end_vectors[i]);
    if (!reach_on[i]) continue;
    low = std::min(low, reach_on[i]->contains({0, 1}) ? shape.top() : snaps[i].y);
    high = std::max(high, reach_on[i]->contains({0, -1}) ? shape.bottom() : snaps[i].y);
  }
  const int from = std::max({shape.top(), low - 1, clip.y1});
  const int to = std::min({shape.bottom(), high + 1, clip.y2});
  for_each_outline_pixel(shape, clip.x1, from, clip.x2, to, [&](int x, int y) {
    const HalfPixelVector v = shape.vector_to(x, y);
    if (sweep.contains(v) || (reach_on[0] && reach_on[0]->contains(v)) || (reach_on[1] && reach_on[1]->contains(v)))
      put(x, y);
  });
}

void Draw::flood_fill(int x, int y, int16_t boundary) {
  const ClipBox clip = visible_clip();
  if (clip.empty()) return;
  flood_.run(video_.pixels(), video_.width(), video_.height(), clip, c16(x), c16(y),
             static_cast<uint8_t>(boundary & 0x0F), [this](int row, int from, int to) { fill_span(row, from, to); });
}

}  // namespace pc
