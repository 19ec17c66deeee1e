#include "results/show_results.h"

#include <algorithm>
#include <array>

#include "base/conversions.h"
#include "base/graphics_mode.h"
#include "base/text_screen.h"
#include "results/diagrams.h"
#include "results/results_browsing.h"
#include "results/results_choice.h"
#include "results/results_titles.h"
#include "station.h"

namespace vfs {

namespace {

// The test code of a record that has no results display.
constexpr int32_t kNoResultsTestCode = 4;

// The chart frame sits at fixed pixels of the 640-wide layouts, lower in 480 lines.
InnerBox draw_results_frame(Station& s) {
  if (s.config.screen_height == 480) return chart_frame(s, 420, 55, 640, 220);
  return chart_frame(s, 420, 40, 640, 160);
}

// Chooses the scale and the diagram of the current record and draws them.
void draw_results(Station& s, const ResultsViewOverride& override = {}) {
  ResultsChoice choice = choose_results_view(s.records.current_record(), s.config);
  choice.diagram = override.diagram.value_or(choice.diagram);
  choice.scale_low = override.scale_low.value_or(choice.scale_low);
  choice.scale_high = override.scale_high.value_or(choice.scale_high);
  s.results.scale_low = choice.scale_low;
  s.results.scale_high = choice.scale_high;
  if (choice.diagram == ResultsDiagram::bar_charts) {
    quadrant_bar_charts(s);
    return;
  }
  const InnerBox box = draw_results_frame(s);
  write_results_titles(s, choice.titles);
  if (choice.diagram == ResultsDiagram::grid_fields) {
    grid_fields_diagram(s, box.left, box.top, box.right, box.bottom);
  } else {
    eye_fields_diagram(s, box.left, box.top, box.right, box.bottom);
  }
}

void clear_results_screen(Station& s) {
  s.pc.set_color(0);
  s.pc.draw_rectangle(true, 0, 0, s.config.screen_width, s.config.screen_height);
  s.pc.remap_all_palette(s.config.diagram_palette);
  s.results.drawn_description = {};
}

void run_results_view(Station& s) {
  const auto view = static_cast<std::size_t>(s.results.results_view);
  if (view >= s.config.results_table.size() || !s.config.results_table[view]) return;
  s.config.results_table[view](s);
}

}  // namespace

int16_t show_results(Station& s) {
  if (low16_of_trunc(s.records.current_record().test_code()) == kNoResultsTestCode) return 0;
  const DisplayTextScreen text_screen(s);
  if (enter_graphics_mode(s)) {
    s.pc.remap_all_palette(s.config.diagram_palette);
    run_results_view(s);
  }
  return 0;
}

int16_t draw_results_view(Station& s, const ResultsViewOverride& override) {
  if (s.records.current_record().value_count() == 0.0f) return 1;
  // As results_screen's first pass and the browsing step that follows it.
  s.pc.set_clip_region(0, 0, s.config.screen_width, s.config.screen_height);
  clear_results_screen(s);
  draw_results(s, override);
  s.pc.set_clip_region(0, 0, s.config.screen_width, s.config.screen_height);
  show_record_description(s);
  return 0;
}

int16_t results_screen(Station& s) {
  if (s.records.current_record().value_count() == 0.0f && s.results.marked_count == 0) return 1;
  int16_t selection = 0;  // a line of the DiagnosisTexts
  bool browsing = false;  // the first pass draws the record on entry without waiting
  for (;;) {
    s.pc.set_clip_region(0, 0, s.config.screen_width, s.config.screen_height);
    if (browsing) {
      const BrowseOutcome outcome = browse_step(s, selection);
      if (outcome.next == BrowseNext::leave) return outcome.status;
      if (outcome.next == BrowseNext::wait) continue;
    }
    browsing = true;
    clear_results_screen(s);
    draw_results(s);
  }
}

}  // namespace vfs
