#include "stimulus/experimental_points.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "base/conversions.h"
#include "base/graphics_mode.h"
#include "base/scope_exit.h"
#include "base/text_screen.h"
#include "base/wait_key.h"
#include "station.h"
#include "stimulus/graphic_text.h"
#include "stimulus/ring_layout.h"
#include "stimulus/test_duration.h"

namespace vfs {

namespace {

// The test code of a record that this display leaves alone.
constexpr int32_t kSkippedTestCode = 4;

constexpr int16_t kFrameColor = 14;
constexpr int16_t kTitleColor = 13;
constexpr int16_t kDurationColor = 5;
constexpr int16_t kFirstQuadrantColor = 13;
constexpr int16_t kOtherQuadrantsColor = 4;
constexpr int16_t kSolidAxisColor = 12;
constexpr int16_t kDashedAxisColor = 4;
constexpr int16_t kLabelColor = 4;
constexpr int16_t kInnermostLabelColor = 15;
constexpr int16_t kTickColor = 12;

constexpr int16_t kSolid = -1;
constexpr auto kDashed = static_cast<int16_t>(0xFF0F);

constexpr int16_t kDurationColumn = 59;
constexpr int16_t kFullLengthColumn = 4;
constexpr int32_t kSecondsPerPoint = 30;  // per point of one quadrant: 7.5 s per point
constexpr int32_t kWaitUnits = 1000;      // about 5 s

// The ring labels, from the outermost ring inward.
constexpr std::array<const char*, kRings> kRingLabels = {"16", "15", "14", "13", "12", "11", "10", "9",
                                                         "8",  "7",  "6",  "5",  "4",  "3",  "2",  "1"};

// The measures of the map, all from the screen size.
struct MapGeometry {
  int16_t width, height;
  int16_t mx, my;  // a tenth of the screen
  int16_t hx, hy;  // the centre
  float aspect;
};

MapGeometry geometry_of(const Station& s) {
  const int16_t w = s.config.screen_width;
  const int16_t h = s.config.screen_height;
  return {w,
          h,
          static_cast<int16_t>(w / 10),
          static_cast<int16_t>(h / 10),
          static_cast<int16_t>(w / 2),
          static_cast<int16_t>(h / 2),
          static_cast<float>(w) / static_cast<float>(h)};
}

// The duration written under the map: 30 s per point of a quadrant, four times that for
// the presets with four levels, for a test that shows each pair three times (scaled for
// a test of another number of presentations).
int16_t estimated_duration(const RingDigits& digits, int16_t active_preset, int16_t presentations) {
  int32_t total = 0;
  for (int16_t d : digits) total += d;
  const int32_t factor = (active_preset == 5 || active_preset >= 10) ? 4 : 1;
  return wrap16(total * factor * kSecondsPerPoint * presentations / kTourPresentations);
}

void draw_frame(Station& s, const MapGeometry& g) {
  s.pc.set_color(kFrameColor);
  s.pc.move_to(2, 2);
  const int16_t right = wrap16(g.width - 2);
  const int16_t bottom = wrap16(g.height - 2);
  thick_line_to(s, right, 2, kSolid, 1);
  thick_line_to(s, right, bottom, kSolid, 1);
  thick_line_to(s, 2, bottom, kSolid, 1);
  thick_line_to(s, 2, 2, kSolid, 1);
}

// The row of the bottom line, moved by ParamBlock entry 10.
int16_t bottom_text_row(const Station& s) { return wrap16(23 + low16_of_trunc(s.config.params[10])); }

void write_title(Station& s) {
  s.pc.set_text_color(kTitleColor);
  s.pc.set_text_position(2, 30);
  s.pc.output_text("Experimental  Points");
}

void write_duration_text(Station& s) {
  s.pc.set_text_color(kDurationColor);
  s.pc.set_text_position(bottom_text_row(s), 18);
  s.pc.output_text("Approximate Experimental Duration (sec) = ");
}

// One dot per stimulus point: ring by ring from the outermost (entry r of the digits is
// ring 15 - r), quadrant by quadrant (upper left, upper right, lower right, lower left),
// half an angle step off the meridians.
void draw_points(Station& s, const MapGeometry& g, const RingDigits& digits) {
  const int16_t e = static_cast<int16_t>(trunc_to_int32(4.0f / g.aspect) / 2);
  for (int r = 0; r < kRings; ++r) {
    const int16_t d = digits[static_cast<std::size_t>(r)];
    const float rad = static_cast<float>(kRings - r) * static_cast<float>(g.hx - g.mx) / 16.0f;
    for (int q = 0; q < 4; ++q) {
      s.pc.set_color(q == 0 ? kFirstQuadrantColor : kOtherQuadrantsColor);
      for (int k = 1; k <= d; ++k) {
        const auto theta = static_cast<float>((q + (k - 0.5) / d) * -1.57);
        const int16_t px = wrap16(g.hx - trunc_to_int32(rad * std::cos(static_cast<double>(theta))));
        const int16_t py = wrap16(g.hy + trunc_to_int32(rad / g.aspect * std::sin(static_cast<double>(theta))));
        s.pc.draw_ellipse(true, wrap16(px - 2), wrap16(py - e), wrap16(px + 2), wrap16(py + e));
      }
    }
  }
}

// The number goes through the standard output, in the colour of the bottom text, from
// that text's last column (its closing blank) on.
void write_duration(Station& s, int16_t seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%-8d", seconds);
  s.pc.set_text_position(bottom_text_row(s), kDurationColumn);
  s.pc.console_write(text);
}

// A full-length test's line: the trials it runs and how long it takes, whole seconds
// from the fastest subject's (rounded down) to the slowest's (rounded up).
void write_full_length_estimate(Station& s) {
  const TestDuration d = estimate_test_duration(s);
  char text[96];
  std::snprintf(text, sizeof text, "%d trials: %.0f s if all are answered at once, %.0f s if none", d.trials,
                std::floor(d.fastest_seconds), std::ceil(d.slowest_seconds));
  s.pc.set_text_color(kDurationColor);
  s.pc.set_text_position(bottom_text_row(s), kFullLengthColumn);
  s.pc.output_text(text);
}

// Solid and double along the left half of the horizontal meridian and up the vertical
// one, dashed along the right half and down.
void draw_axes(Station& s, const MapGeometry& g) {
  s.pc.set_color(kSolidAxisColor);
  s.pc.move_to(g.mx, g.hy);
  thick_line_to(s, g.hx, g.hy, kSolid, 2);
  thick_line_to(s, g.hx, g.my, kSolid, 2);
  s.pc.set_color(kDashedAxisColor);
  s.pc.move_to(wrap16(g.width - g.mx), g.hy);
  thick_line_to(s, g.hx, g.hy, kDashed, 1);
  thick_line_to(s, g.hx, wrap16(g.height - g.my), kDashed, 1);
}

// The ring numbers under the left axis, "16" at its outer end and "1" by the centre,
// each with a tick above the axis.
void draw_ring_scale(Station& s, const MapGeometry& g) {
  select_font(s, 1, 8, 6);
  for (int i = 0; i < kRings; ++i) {
    const int16_t xi = wrap16(g.mx + wrap16(wrap16((g.hx - g.mx) * i) / 16));
    s.pc.set_color(i == kRings - 1 ? kInnermostLabelColor : kLabelColor);
    s.pc.move_to(xi, wrap16(g.hy + 3));
    s.pc.output_font_text(kRingLabels[static_cast<std::size_t>(i)]);
    s.pc.set_color(kTickColor);
    s.pc.move_to(wrap16(xi + 3), g.hy);
    s.pc.line_to(wrap16(xi + 3), wrap16(g.hy - 3));
  }
}

}  // namespace

int16_t draw_experimental_points(Station& s) {
  const MapGeometry g = geometry_of(s);
  const RingDigits digits = decode_ring_codes(s.stimulus.outer_ring_code, s.stimulus.inner_ring_code);
  draw_frame(s, g);
  write_title(s);
  // The tour's demonstration keeps its figure; an operator's full-length test has its
  // trials and a range.
  const bool full_length = !s.stimulus.length.demonstration;
  if (!full_length) write_duration_text(s);
  draw_points(s, g, digits);
  if (full_length) {
    write_full_length_estimate(s);
  } else {
    write_duration(s, estimated_duration(digits, s.stimulus.active_preset, s.stimulus.length.presentations));
  }
  draw_axes(s, g);
  draw_ring_scale(s, g);
  wait_key_unattended(s, kWaitUnits);
  return 0;
}

int16_t show_experimental_points(Station& s) {
  if (trunc_to_int32(s.records.current_record().test_code()) == kSkippedTestCode) return 0;
  const DisplayTextScreen text_screen(s);
  // The start-up font comes back first (guards end in reverse order).
  const ScopeExit start_up_font([&s] { select_font(s, 1, 30, 20); });
  // The mode's own palette stays: no palette of the station is applied here.
  if (enter_graphics_mode(s)) draw_experimental_points(s);
  return 0;
}

}  // namespace vfs
