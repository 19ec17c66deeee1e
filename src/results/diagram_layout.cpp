/*
 * Lays out and draws what the two eye-field maps share, scaled from the configured screen size:
 * the legend's position and bar size, a yellow border, fixed-format labels written at console text
 * positions, and a guarded flood fill. legend_layout is a pure computation from the configuration.
 * fill_within first searches the region the fill would cover with region_stays_inside, and calls
 * the platform flood fill only when that search shows the region stays within the box.
 */
#include "results/diagram_layout.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/conversions.h"
#include "station.h"

namespace vfs {

// A 480-line screen gets bars 16 high and label rows two lower; other heights give bars 14 -
// row_shift high. For example, 640x350 with row_shift 0 gives legend_x 480, legend_y 167 and bars
// 14 high; 640x480 gives y = 229 - 7 = 222 and bars 16 high.
LegendLayout legend_layout(const Station& s) {
  const int32_t w = s.config.screen_width, h = s.config.screen_height;
  LegendLayout l;
  l.row_shift = low16_of_trunc(s.config.params[10]);
  l.bar_height = h == 480 ? int16_t{16} : wrap16(14 - l.row_shift);
  l.row_offset = h == 480 ? int16_t{2} : int16_t{0};
  l.legend_x = wrap16(w * 480 / 640);
  int16_t y = wrap16(h * 167 / 350);
  if (h == 480) y = wrap16(y - 7);
  // The legend moves down by a quarter of row_shift bars; with row_shift 2 on 350 lines the bars
  // are 12 high, so it moves 24 / 4 = 6 pixels.
  l.legend_y = wrap16(y + wrap16(l.row_shift * l.bar_height) / 4);
  return l;
}

void draw_screen_border(Station& s) {
  const int16_t w = s.config.screen_width, h = s.config.screen_height;
  s.pc.set_color(14);
  s.pc.move_to(1, 1);
  s.pc.line_to(w - 2, 1);
  s.pc.line_to(w - 2, h - 2);
  s.pc.line_to(1, h - 2);
  s.pc.line_to(1, 1);
}

std::string legend_label(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%-4.2f", static_cast<double>(value));
  return text;
}

void write_console_at(Station& s, int16_t row, int16_t column, const std::string& text) {
  s.pc.set_text_position(row, column);
  s.pc.console_write(text);
}

namespace {

// Whether the 4-connected region of non-boundary pixels around the seed stays in the box.
bool region_stays_inside(const pc::ScreenView& screen, int x, int y, uint8_t boundary, PixelBox box) {
  const int w = screen.width, h = screen.height;
  auto at = [&](int px, int py) {
    return screen.pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px)];
  };
  auto inside = [&](int px, int py) { return px >= box.x1 && px <= box.x2 && py >= box.y1 && py <= box.y2; };
  if (x < 0 || y < 0 || x >= w || y >= h || at(x, y) == boundary) return true;  // nothing to fill
  if (!inside(x, y)) return false;
  // The visited marks cover only the part of the box on the screen, where the fill can go.
  const int cx1 = std::max(box.x1, 0), cy1 = std::max(box.y1, 0);
  const int cx2 = std::min(box.x2, w - 1), cy2 = std::min(box.y2, h - 1);
  const int bw = cx2 - cx1 + 1;
  std::vector<uint8_t> seen(static_cast<std::size_t>(bw) * static_cast<std::size_t>(cy2 - cy1 + 1), 0);
  auto mark = [&](int px, int py) -> uint8_t& {
    const std::size_t row = static_cast<std::size_t>(py - cy1), column = static_cast<std::size_t>(px - cx1);
    return seen[row * static_cast<std::size_t>(bw) + column];
  };
  // This is a breadth-first search that walks the queue by index instead of popping it. Each pixel
  // is marked before it is queued, so it enters the queue at most once.
  std::vector<std::pair<int, int>> queue{{x, y}};
  mark(x, y) = 1;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const auto [px, py] = queue[i];
    const int next[4][2] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
    for (const auto& n : next) {
      const int nx = n[0], ny = n[1];
      if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
        if (!inside(nx, ny)) return false;  // the box reaches past the screen edge
        continue;
      }
      if (at(nx, ny) == boundary) continue;
      // A reachable non-boundary pixel outside the box means the real fill would leak, so the
      // search stops at once.
      if (!inside(nx, ny)) return false;
      uint8_t& m = mark(nx, ny);
      if (m) continue;
      m = 1;
      queue.emplace_back(nx, ny);
    }
  }
  return true;
}

}  // namespace

bool fill_within(Station& s, int x, int y, int16_t boundary, PixelBox box) {
  const pc::ScreenView screen = s.pc.screen();
  // A text-mode screen or an inverted box refuses the fill.
  if (!screen.graphics || box.x2 < box.x1 || box.y2 < box.y1) return false;
  // The boundary colour is compared with only its low four bits.
  if (!region_stays_inside(screen, x, y, static_cast<uint8_t>(boundary & 0x0F), box)) return false;
  s.pc.flood_fill(x, y, boundary);
  return true;
}

}  // namespace vfs
