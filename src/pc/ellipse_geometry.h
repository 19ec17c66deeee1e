// An ellipse inscribed in a box of pixels, described row by row: the span of the filled
// ellipse in each row and the outline pixels at both ends of that span.
//
// The shape is built on the box's odd core, a box of odd width 2 ra + 1 and odd height
// 2 rb + 1 with its centre on a pixel: a pixel (dx, dy) from that centre is inside when
// (dx / (ra + 0.4))^2 + (dy / (rb + 0.4))^2 <= 1. A box of even width repeats the core's
// middle column (its two halves move apart by one pixel), one of even height repeats
// the middle row. So every ellipse is mirror-symmetric and touches all four sides of its
// box, whatever the box's size, and flat or thin boxes still give their full extent.
//
// The outline of a row runs from the filled span's end inward to one pixel beyond the
// span of the next row away from the middle, which keeps the outline 8-connected: a
// 4-connected fill inside it cannot get out.
#pragma once

#include <cstdint>

namespace pc {

// A vector in half pixels from an ellipse's centre, y pointing up (counterclockwise on
// the screen is counterclockwise in these coordinates).
struct HalfPixelVector {
  int64_t x = 0;
  int64_t y = 0;
  bool operator==(const HalfPixelVector&) const = default;
};

class EllipseShape {
 public:
  // Any two opposite corners; both are part of the box. Coordinates are 16-bit values.
  EllipseShape(int x1, int y1, int x2, int y2);

  int left() const { return left_; }
  int right() const { return right_; }
  int top() const { return top_; }
  int bottom() const { return bottom_; }

  struct Row {
    int fill_left = 0;  // the filled ellipse covers fill_left .. fill_right
    int fill_right = 0;
    int outline_left_end = 0;     // outline: fill_left .. outline_left_end and
    int outline_right_begin = 0;  // outline_right_begin .. fill_right (may overlap)
    bool outline_is_whole_span() const { return outline_left_end + 1 >= outline_right_begin; }
  };
  // y from top() to bottom().
  Row row(int y) const;

  HalfPixelVector vector_to(int x, int y) const {
    return {2 * static_cast<int64_t>(x) - centre_x2_, centre_y2_ - 2 * static_cast<int64_t>(y)};
  }
  // The row where the outline crosses the ray from the centre in direction v: every
  // outline pixel in that direction lies in it or in a row next to it (rows further
  // towards the top or bottom hold pixels closer to the vertical, rows further towards
  // the middle pixels closer to the horizontal). v must not be zero.
  int row_of_direction(HalfPixelVector v) const;

 private:
  // Half-width of the core in core row d (0: middle row, rb: top and bottom rows).
  int reach(int d) const;
  int compute_reach(int d) const;

  int left_, right_, top_, bottom_;
  int ra_, rb_;                    // half-axes of the odd core
  int split_x_, split_y_;          // 1 when the width / height is even
  int64_t centre_x2_, centre_y2_;  // twice the centre's coordinates
  // The last two reaches asked for: going down or up row by row, each row needs its own
  // and the one of its neighbour, which the row before computed.
  mutable int memo_d_[2] = {-1, -1};
  mutable int memo_reach_[2] = {0, 0};
  mutable int memo_next_ = 0;
};

// Calls visit(x, y) for every outline pixel in rows y_from .. y_to and columns x_from ..
// x_to (the rest is clipped away), row by row from the top.
template <class Visit>
void for_each_outline_pixel(const EllipseShape& shape, int x_from, int y_from, int x_to, int y_to, Visit&& visit) {
  const int first = y_from > shape.top() ? y_from : shape.top();
  const int last = y_to < shape.bottom() ? y_to : shape.bottom();
  auto run = [&](int y, int from, int to) {
    if (from < x_from) from = x_from;
    if (to > x_to) to = x_to;
    for (int x = from; x <= to; ++x) visit(x, y);
  };
  for (int y = first; y <= last; ++y) {
    const EllipseShape::Row r = shape.row(y);
    if (r.outline_is_whole_span()) {
      run(y, r.fill_left, r.fill_right);
    } else {
      run(y, r.fill_left, r.outline_left_end);
      run(y, r.outline_right_begin, r.fill_right);
    }
  }
}

}  // namespace pc
