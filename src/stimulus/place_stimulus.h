// Where a trial's stimulus goes: the point and level are drawn at random and balanced so
// that each (level, point) pair of the layout is shown once in every block of
// point_count x level_count trials; the point becomes a position on its ring's ellipse.
#pragma once

#include <cstdint>
#include <optional>

#include "stimulus/ring_layout.h"

namespace vfs {

struct Station;
struct StimulusState;

// From the screen centre to the point (screen y grows downward); nothing for a point
// outside the layout or a screen without size.
struct PointOffset {
  int32_t dx = 0;
  int32_t dy = 0;
};
std::optional<PointOffset> ring_point_offset(const RingDigits& digits, int16_t point, int16_t width, int16_t height);

// The count of a (level, point) pair: byte level x 55 + point of the 220-byte table, so
// a layout of more than 54 points runs into the next level's row. Nothing outside.
int8_t* presentation_count(StimulusState& st, int level, int point);

// Sets current_point, current_level and the stimulus box, and returns the top-left
// corner of the box of element 1 in x and y. Returns 0.
int16_t place_stimulus(Station& s, int16_t& x, int16_t& y);

}  // namespace vfs
