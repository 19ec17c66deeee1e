// The grid eye fields diagram: a record whose entries carry a grid position, pooled
// into five rings and four quadrants, drawn as twenty filled ring quarters with the
// legend of the colour bands and one curve per quadrant.
#include <array>
#include <bit>

#include "base/conversions.h"
#include "results/diagram_layout.h"
#include "results/diagram_style.h"
#include "results/diagrams.h"
#include "results/grid_fields_parts.h"
#include "station.h"

namespace vfs {

namespace {

// Centre of the ring ellipses, and the pixels each ring adds on each side.
struct GridGeometry {
  int32_t centre_x = 0, centre_y = 0, step_x = 0, step_y = 0;
};

// Scales a 640 by 350 layout with integer division; at 640 by 480 the centre is (250, 274) and the
// steps are 30 and 27.
GridGeometry grid_geometry(const Station& s) {
  const int32_t w = s.config.screen_width, h = s.config.screen_height;
  return {w * 250 / 640, h * 200 / 350, w * 30 / 640, h * 20 / 350};
}

// Ten bars stacked downward, bar i in colour and fill mask i, each labelled at column 69 with band
// i's value on the current scale.
void draw_grid_legend(Station& s) {
  const LegendLayout l = legend_layout(s);
  for (int i = 1; i <= 10; ++i) {
    s.pc.set_color(static_cast<int16_t>(i));
    s.pc.set_fill_mask(kFillMaskTable[static_cast<std::size_t>(i)]);
    s.pc.draw_rectangle(true, l.legend_x, wrap16(l.legend_y + (i - 1) * l.bar_height), wrap16(l.legend_x + l.bar_width),
                        wrap16(l.legend_y + i * l.bar_height));
    write_console_at(s, wrap16(i + 12 + l.row_offset + l.row_shift), 69,
                     legend_label(legend_value(i, s.results.scale_low, s.results.scale_high)));
  }
}

void draw_ring_quarter(Station& s, const GridGeometry& g, int ring, int quadrant, int16_t band) {
  // Ring t's outer ellipse reaches (t+1)(step+2) from the centre and its inner ellipse one step
  // less, so neighbouring rings leave two pixels between them; with step_x 30, ring 0 spans 2 to
  // 32 and ring 1 spans 34 to 64.
  const int32_t half_x = (ring + 1) * (g.step_x + 2), half_y = (ring + 1) * (g.step_y + 2);
  const int16_t x1 = wrap16(g.centre_x - half_x), x2 = wrap16(g.centre_x + half_x);
  const int16_t y1 = wrap16(g.centre_y - half_y), y2 = wrap16(g.centre_y + half_y);
  const int16_t ix1 = wrap16(x1 + g.step_x), ix2 = wrap16(x2 - g.step_x);
  const int16_t iy1 = wrap16(y1 + g.step_y), iy2 = wrap16(y2 - g.step_y);
  const int16_t xm = wrap16((x1 + x2) / 2), ym = wrap16((y1 + y2) / 2);
  const pc::Point top{xm, y1}, left{x1, ym}, bottom{xm, y2}, right{x2, ym};
  const pc::Point top_in{xm, iy1}, left_in{ix1, ym}, bottom_in{xm, iy2}, right_in{ix2, ym};
  // Quadrants 0 to 3 are upper left, upper right, lower right and lower left, as grid_place
  // numbers them; each seed sits one pixel inside the outer ellipse on the quarter's side.
  struct Quarter {
    pc::Point outer_from, outer_to, inner_from, inner_to, seed;
  };
  // Each arc runs counterclockwise on the screen; the lines join the arcs' ends.
  const std::array<Quarter, 4> quarters = {{
      {top, left, top_in, left_in, {wrap16(xm - 1), wrap16(y1 + 1)}},
      {right, top, right_in, top_in, {wrap16(xm + 1), wrap16(y1 + 1)}},
      {bottom, right, bottom_in, right_in, {wrap16(xm + 1), wrap16(y2 - 1)}},
      {left, bottom, left_in, bottom_in, {wrap16(xm - 1), wrap16(y2 - 1)}},
  }};
  const Quarter& q = quarters[static_cast<std::size_t>(quadrant)];
  // The two arcs and the two radial lines close the quarter, so the fill from the seed stays
  // within it.
  s.pc.draw_arc(x1, y1, x2, y2, q.outer_from.x, q.outer_from.y, q.outer_to.x, q.outer_to.y);
  s.pc.move_to(q.outer_from.x, q.outer_from.y);
  s.pc.line_to(q.inner_from.x, q.inner_from.y);
  s.pc.draw_arc(ix1, iy1, ix2, iy2, q.inner_from.x, q.inner_from.y, q.inner_to.x, q.inner_to.y);
  s.pc.move_to(q.inner_to.x, q.inner_to.y);
  s.pc.line_to(q.outer_to.x, q.outer_to.y);
  fill_within(s, q.seed.x, q.seed.y, band, {x1, y1, x2, y2});
}

void draw_grid_curves(Station& s, const GridCells& cells, int16_t left, int16_t top, int16_t right, int16_t bottom) {
  const float low = s.results.scale_low, high = s.results.scale_high;
  const int16_t width = wrap16(right - left);
  for (int q = 0; q < 4; ++q) {
    s.pc.set_color(quadrant_colour(q));
    s.pc.set_line_style(kQuadrantLineStyles[static_cast<std::size_t>(q)]);
    bool moved = false;
    for (int t = 0; t < kGridRings; ++t) {
      const float mean = cells[static_cast<std::size_t>(t)][static_cast<std::size_t>(q)].value;
      // Empty cells hold 0, so a mean of exactly zero is left out as well.
      if (mean == 0.0f) continue;
      // Rings sit at the centres of five equal columns: with width 220, ring 0 is at left+22 and
      // ring 4 at left+198.
      const int16_t x = wrap16(left + wrap16(wrap16(width * t) / 5) + width / 10);
      // The mean maps linearly from low at the bottom to high at the top: with scale 0 to 1,
      // bottom 220 and top 55, a mean of 0.5 gives 137.
      const int16_t y = low16_of_trunc(static_cast<float>(bottom) -
                                       (mean - low) * static_cast<float>(wrap16(bottom - top)) / (high - low));
      // The first point is moved to and then drawn too, so a single ring shows as a dot.
      if (!moved) {
        s.pc.move_to(x, y);
        moved = true;
      }
      s.pc.line_to(x, y);
    }
  }
}

}  // namespace

// Always returns 0, whether or not the record is a grid record.
int16_t grid_fields_diagram(Station& s, int16_t left, int16_t top, int16_t right, int16_t bottom) {
  const RecordSlot& r = s.records.current_record();
  // Grid records hold a negative float where ring records hold their inner ring code.
  if (!(std::bit_cast<float>(r.u32_at(20)) < 0.0f)) return 0;

  draw_screen_border(s);
  draw_grid_legend(s);
  const GridCells cells = pool_grid_entries(r);
  const GridGeometry g = grid_geometry(s);
  for (int t = 0; t < kGridRings; ++t) {
    for (int q = 0; q < 4; ++q) {
      const GridCell& cell = cells[static_cast<std::size_t>(t)][static_cast<std::size_t>(q)];
      if (cell.count == 0) continue;
      const int16_t band = colour_band(cell.value, s.results.scale_low, s.results.scale_high);
      s.pc.set_fill_mask(kFillMaskTable[static_cast<std::size_t>(band)]);
      s.pc.set_color(band);
      draw_ring_quarter(s, g, t, q, band);
    }
  }
  // Only the curves are clipped to the chart box, so values off the scale are cut there.
  s.pc.set_clip_region(left, top, right, bottom);
  draw_grid_curves(s, cells, left, top, right, bottom);
  // Mask 0 and a solid line are restored for later drawing.
  s.pc.set_fill_mask(kFillMaskTable[0]);
  s.pc.set_line_style(0xFFFF);
  return 0;
}

}  // namespace vfs
