/*
 * Writes the results view's titles in text cells, each in a fixed colour, row and column; the
 * subtitle and its unit label depend on whether reaction times or thresholds are shown.
 */
#include "results/results_titles.h"

#include <string_view>

#include "base/conversions.h"
#include "station.h"

namespace vfs {

namespace {

constexpr int16_t kNameColour = 11;
constexpr int16_t kHeadingColour = 13;
constexpr int16_t kSubtitleColour = 12;

void write_at(Station& s, int16_t colour, int16_t row, int16_t column, std::string_view text) {
  s.pc.set_text_color(colour);
  s.pc.set_text_position(row, column);
  s.pc.output_text(text);
}

}  // namespace

void write_results_titles(Station& s, ResultsTitles titles) {
  if (titles == ResultsTitles::none) return;
  const bool reaction = titles == ResultsTitles::reaction_times;
  // Param 10 gives the row shift: "Radius" moves down by all of it and "Eye fields diagram" by
  // half, so a shift of 4 puts them on rows 16 and 8.
  const int16_t row_shift = low16_of_trunc(s.config.params[10]);

  write_at(s, kNameColour, 4, 8, s.records.record_file_name.view());
  write_at(s, kHeadingColour, 2, 28, "EYE FIELDS SENSITIVITY");
  if (reaction) {
    write_at(s, kSubtitleColour, 3, 26, "SensoryMotor Reaction Time");
  } else {
    write_at(s, kSubtitleColour, 3, 23, "Luminance Sensitivity Thresholds");
  }
  write_at(s, kSubtitleColour, 5, 52, reaction ? "Tsmr" : "Thr");
  write_at(s, kSubtitleColour, wrap16(row_shift + 12), 71, "Radius");
  write_at(s, kHeadingColour, 3, 59, "Quadrants average");
  write_at(s, kHeadingColour, wrap16(row_shift / 2 + 6), 14, "Eye fields diagram");
}

}  // namespace vfs
