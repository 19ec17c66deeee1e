#include "pc/direction_sweep.h"

namespace pc {

namespace {

// Vectors are at most 2^18 half pixels long, so products fit in 64 bits.
int64_t cross(HalfPixelVector a, HalfPixelVector b) { return a.x * b.y - a.y * b.x; }
int64_t dot(HalfPixelVector a, HalfPixelVector b) { return a.x * b.x + a.y * b.y; }

HalfPixelVector or_east(HalfPixelVector v) { return v == HalfPixelVector{} ? HalfPixelVector{1, 0} : v; }

}  // namespace

DirectionSweep::DirectionSweep(HalfPixelVector from, HalfPixelVector to) : from_(or_east(from)), to_(or_east(to)) {
  full_ = cross(from_, to_) == 0 && dot(from_, to_) > 0;
}

int DirectionSweep::half_turn(HalfPixelVector v) const {
  const int64_t c = cross(from_, v);
  return (c > 0 || (c == 0 && dot(from_, v) > 0)) ? 0 : 1;
}

bool DirectionSweep::contains(HalfPixelVector v) const {
  if (full_ || v == HalfPixelVector{}) return true;
  // Compare the turns from from_ to v and to to_: first by half turn, then, within the
  // same half, by the sign of the cross product.
  const int hv = half_turn(v), ht = half_turn(to_);
  if (hv != ht) return hv < ht;
  return cross(v, to_) >= 0;
}

}  // namespace pc
