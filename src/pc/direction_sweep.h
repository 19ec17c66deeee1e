// A counterclockwise sweep of directions from one vector to another, decided exactly
// with integer cross and dot products (no angles, no rounding): an arc's pixels are the
// outline pixels whose direction from the centre lies in the sweep, and both end
// directions belong to it.
#pragma once

#include "pc/ellipse_geometry.h"

namespace pc {

class DirectionSweep {
 public:
  // A zero vector counts as the direction (1, 0). Equal directions sweep a full turn.
  DirectionSweep(HalfPixelVector from, HalfPixelVector to);

  bool full_turn() const { return full_; }
  // The zero vector (the centre pixel itself) is always inside.
  bool contains(HalfPixelVector v) const;
  HalfPixelVector from() const { return from_; }
  HalfPixelVector to() const { return to_; }

 private:
  // 0 when the turn from from_ to v is in [0, 180) degrees, 1 when in [180, 360).
  int half_turn(HalfPixelVector v) const;

  HalfPixelVector from_, to_;
  bool full_ = false;
};

}  // namespace pc
