// The eye fields diagram: a record measured on the ring layout, drawn as a map of the
// visual field with a legend of the colour bands and one curve per quadrant.
#include "results/diagram_layout.h"
#include "results/diagram_style.h"
#include "results/diagrams.h"
#include "results/eye_fields_parts.h"
#include "station.h"

namespace vfs {

int16_t eye_fields_diagram(Station& s, int16_t left, int16_t top, int16_t right, int16_t bottom) {
  const RecordSlot& r = s.records.current_record();
  // The shared ring layout describes the record on screen from here on.
  s.stimulus.ring_digits = decode_ring_codes(r.outer_ring_code(), r.inner_ring_code());
  s.stimulus.point_count = count_points(s.stimulus.ring_digits);
  if (s.stimulus.point_count == 0) return 0;
  if (!(r.interval_code() < 0.0f)) return 0;

  draw_screen_border(s);
  draw_eye_fields_legend(s, r);
  draw_eye_field_sectors(s, r, s.stimulus.ring_digits, s.stimulus.point_count);
  draw_quadrant_marks(s);
  s.pc.set_clip_region(left, top, right, bottom);
  draw_eye_field_curves(s, r, s.stimulus.ring_digits, left, top, right, bottom);
  s.pc.set_fill_mask(kFillMaskTable[0]);
  s.pc.set_line_style(0xFFFF);
  return 0;
}

}  // namespace vfs
