#include "pc/ellipse_geometry.h"

#include <algorithm>
#include <cmath>

namespace pc {

namespace {
using Wide = __int128;  // P^2 Q^2 reaches 2^70 for boxes of 16-bit size
}

EllipseShape::EllipseShape(int x1, int y1, int x2, int y2)
    : left_(std::min(x1, x2)), right_(std::max(x1, x2)), top_(std::min(y1, y2)), bottom_(std::max(y1, y2)) {
  const int64_t width = static_cast<int64_t>(right_) - left_ + 1;
  const int64_t height = static_cast<int64_t>(bottom_) - top_ + 1;
  ra_ = static_cast<int>((width - 1) / 2);
  rb_ = static_cast<int>((height - 1) / 2);
  split_x_ = width % 2 == 0 ? 1 : 0;
  split_y_ = height % 2 == 0 ? 1 : 0;
  centre_x2_ = static_cast<int64_t>(left_) + right_;
  centre_y2_ = static_cast<int64_t>(top_) + bottom_;
}

int EllipseShape::reach(int d) const {
  if (memo_d_[0] == d) return memo_reach_[0];
  if (memo_d_[1] == d) return memo_reach_[1];
  const int r = compute_reach(d);
  memo_d_[memo_next_] = d;
  memo_reach_[memo_next_] = r;
  memo_next_ ^= 1;
  return r;
}

int EllipseShape::compute_reach(int d) const {
  // Largest x with 25 x^2 Q^2 + 25 d^2 P^2 <= P^2 Q^2, P = 5 ra + 2, Q = 5 rb + 2.
  const Wide p = 5 * static_cast<Wide>(ra_) + 2;
  const Wide q = 5 * static_cast<Wide>(rb_) + 2;
  const Wide limit = p * p * q * q - 25 * static_cast<Wide>(d) * d * p * p;
  auto fits = [&](int64_t x) { return 25 * static_cast<Wide>(x) * x * q * q <= limit; };
  const double pd = static_cast<double>(p), qd = static_cast<double>(q);
  const double inner = std::max(0.0, qd * qd - 25.0 * d * d);
  auto x = static_cast<int64_t>(pd * std::sqrt(inner) / (5.0 * qd));
  x = std::clamp<int64_t>(x, 0, ra_);
  while (x < ra_ && fits(x + 1)) ++x;
  while (x > 0 && !fits(x)) --x;
  return static_cast<int>(x);
}

EllipseShape::Row EllipseShape::row(int y) const {
  const int core_middle_y = top_ + rb_;
  const int d = y <= core_middle_y ? core_middle_y - y : y - core_middle_y - split_y_;
  const int r = reach(d);
  const int toward_middle = d == rb_ ? 0 : std::min(r, reach(d + 1) + 1);
  const int core_middle_x = left_ + ra_;
  Row out;
  out.fill_left = core_middle_x - r;
  out.fill_right = core_middle_x + split_x_ + r;
  out.outline_left_end = core_middle_x - toward_middle;
  out.outline_right_begin = core_middle_x + split_x_ + toward_middle;
  return out;
}

int EllipseShape::row_of_direction(HalfPixelVector u) const {
  const int middle_top = top_ + rb_;  // the lowest row of the upper half
  if (u.y == 0) return middle_top;
  const bool up = u.y > 0;
  const bool right = u.x >= 0;
  const int core_middle_x = left_ + ra_;
  auto row_at = [&](int d) { return up ? middle_top - d : middle_top + split_y_ + d; };
  // Whether the outermost outline pixel of core row d on u's side (the one nearest the
  // horizontal in its row) is nearer the vertical than u. Moving from the middle row
  // towards the top or bottom, this turns from false to true once.
  auto steeper = [&](int d) {
    const int x = right ? core_middle_x + split_x_ + reach(d) : core_middle_x - reach(d);
    const HalfPixelVector v = vector_to(x, row_at(d));
    const int64_t ux = u.x < 0 ? -u.x : u.x, uy = u.y < 0 ? -u.y : u.y;
    const int64_t vx = v.x < 0 ? -v.x : v.x, vy = v.y < 0 ? -v.y : v.y;
    return vx * uy < ux * vy;
  };
  int low = 0, high = rb_;  // the last row that is not steeper lies in low .. high
  if (steeper(0)) return row_at(0);
  while (low < high) {
    const int mid = low + (high - low + 1) / 2;
    if (steeper(mid))
      high = mid - 1;
    else
      low = mid;
  }
  return row_at(low);
}

}  // namespace pc
