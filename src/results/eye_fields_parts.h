// The pieces of the eye fields diagram: the geometry of the ring ellipses, the mean of
// a range of stimulus points, the legend, the sectors and the quadrant curves.
#pragma once

#include <cstdint>
#include <optional>

#include "pc/draw.h"
#include "stimulus/ring_layout.h"

namespace vfs {

struct Station;
struct RecordSlot;

inline constexpr double kQuarterTurn = 1.5708;

struct EyeFieldGeometry {
  int32_t centre_x = 0;
  int32_t centre_y = 0;
  int32_t half_width = 0;  // of the full ellipse
  int32_t half_height = 0;
};

EyeFieldGeometry eye_field_geometry(const Station& s);

// Half-axes of the outer ellipse of ring r.
double ring_half_width(const EyeFieldGeometry& g, int ring);
double ring_half_height(const EyeFieldGeometry& g, int ring);

// The pixel at angle t (0 at the left end, growing clockwise) on the ellipse with
// half-axes a and b, in quadrant q (0 upper left .. 3 lower right, clockwise); the
// centre when the ellipse has no size.
pc::Point ellipse_point(const EyeFieldGeometry& g, double a, double b, double t, int quadrant);

// Mean value of the used entries whose point lies in first..last; nothing when none.
std::optional<float> mean_of_points(const RecordSlot& r, int32_t first, int32_t last);

void draw_eye_fields_legend(Station& s, const RecordSlot& r);
void draw_eye_field_sectors(Station& s, const RecordSlot& r, const RingDigits& digits, int16_t point_count);
void draw_quadrant_marks(Station& s);
void draw_eye_field_curves(Station& s, const RecordSlot& r, const RingDigits& digits, int16_t left, int16_t top,
                           int16_t right, int16_t bottom);

}  // namespace vfs
