/*
 * Chooses a record's diagram, titles and value scale. A non-negative interval code gives the grid
 * diagram with reaction-time titles on the scale of params 0 and 1. Otherwise the scale comes from
 * params 2 and 3 or from the luminance table. The test code then gives a display kind: a negative
 * kind picks bar charts; any other kind picks eye fields with threshold or reaction-time titles,
 * and may switch to the reaction-time scale.
 */
#include "results/results_choice.h"

#include <algorithm>

#include "base/conversions.h"
#include "results/diagram_style.h"
#include "station.h"

namespace vfs {

namespace {

constexpr int kFirstScaleRow = 1;
constexpr int kLastScaleRow = 62;
constexpr int kNoScaleRow = 63;

bool is_threshold_test(int16_t test_code) { return (test_code >= -4 && test_code <= -1) || test_code == -11; }
bool is_reaction_preset(int16_t test_code) { return (test_code >= -9 && test_code <= -6) || test_code == -12; }

// The first row from `from` to the last scale row whose luminance in the column exceeds
// the limit.
int first_row_above(const Configuration& config, int column, int from, float limit) {
  for (int row = from; row <= kLastScaleRow; ++row) {
    if (config.luminance[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] > limit) return row;
  }
  return -1;
}

// The monitor units in which the stimulus colour's luminance first exceeds entry 4
// (low end) and minus entry 5 (high end).
void derive_scale(const Configuration& config, int column, ResultsChoice& c) {
  const auto& p = config.params;
  int low = first_row_above(config, column, kFirstScaleRow, p[4]);
  if (low < 0) low = kNoScaleRow;
  int high = first_row_above(config, column, low + 1, -p[5]);
  // A high end that is not found becomes 63, or low+1 when low itself is 63, so the scale keeps a
  // span; if no row exceeds p[4], the scale runs from 63 to 64.
  if (high < 0) high = std::max(kNoScaleRow, low + 1);
  c.scale_low = static_cast<float>(low);
  c.scale_high = static_cast<float>(high);
}

void use_reaction_time_scale(const Configuration& config, ResultsChoice& c) {
  c.scale_low = config.params[0];
  c.scale_high = config.params[1];
}

}  // namespace

ResultsChoice choose_results_view(const RecordSlot& record, const Configuration& config) {
  const auto& p = config.params;
  ResultsChoice c;

  if (low16_of_trunc(record.interval_code()) >= 0) {
    use_reaction_time_scale(config, c);
    c.diagram = ResultsDiagram::grid_fields;
    c.titles = ResultsTitles::reaction_times;
    return c;
  }

  const int16_t test_code = low16_of_trunc(record.test_code());
  const int16_t colour_code = static_cast<int16_t>(low16_of_trunc(record.stimulus_code()) % 1000);
  const auto column = colour_column(colour_code);
  if (p[5] > 0.0f || !column || test_code == -5) {
    c.scale_low = p[2];
    c.scale_high = p[3];
  } else {
    derive_scale(config, *column, c);
  }

  const bool p11 = low16_of_trunc(p[11]) != 0;
  int16_t display_kind = test_code;
  if (is_threshold_test(test_code)) display_kind = 2;
  // With param 11 set, reaction presets keep their negative code, so they become bar charts on the
  // reaction-time scale.
  if (is_reaction_preset(test_code) && !p11) display_kind = 1;

  if (display_kind == -10 || display_kind == -15 || p11) use_reaction_time_scale(config, c);
  if (display_kind < 0) {
    c.diagram = ResultsDiagram::bar_charts;
    c.titles = ResultsTitles::none;
    return c;
  }
  c.diagram = ResultsDiagram::eye_fields;
  // Threshold kinds keep the scale chosen above; every other non-negative kind switches to
  // reaction times.
  if (display_kind == 2) {
    c.titles = ResultsTitles::thresholds;
  } else {
    use_reaction_time_scale(config, c);
    c.titles = ResultsTitles::reaction_times;
  }
  return c;
}

}  // namespace vfs
