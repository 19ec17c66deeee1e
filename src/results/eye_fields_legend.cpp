// The legend of the eye fields diagram: ten bars in the band colours and masks, their
// values on the scale, and for monitor-unit records the luminance of each value.
#include <string>

#include "base/conversions.h"
#include "results/diagram_layout.h"
#include "results/diagram_style.h"
#include "results/eye_fields_parts.h"
#include "station.h"

namespace vfs {

namespace {

// The LuminanceTable column named by the eighth character of the record file name
// (the colour codes 9, 10 and 8 written as their last digit; anything else is 11).
int luminance_column(const Station& s) {
  switch (s.records.record_file_name.chars[7]) {
    case '9': return 1;
    case '0': return 2;
    case '8': return 3;
    default: return 0;
  }
}

// The luminance of the monitor unit nearest the value; empty beyond the table's rows
// (a derived scale may end at 64).
std::string luminance_label(const Station& s, float value, int column) {
  const int32_t row = trunc_to_int32(static_cast<double>(value) + 0.5);
  if (row < 0 || row >= static_cast<int32_t>(s.config.luminance.size())) return {};
  return legend_label(s.config.luminance[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
}

}  // namespace

void draw_eye_fields_legend(Station& s, const RecordSlot& r) {
  const LegendLayout l = legend_layout(s);
  const int column = luminance_column(s);
  for (int i = 1; i <= 10; ++i) {
    s.pc.set_color(static_cast<int16_t>(i));
    s.pc.set_fill_mask(kFillMaskTable[static_cast<std::size_t>(i)]);
    const int16_t x = wrap16(l.legend_x + l.bar_width / 2);
    s.pc.draw_rectangle(true, x, wrap16(l.legend_y + (i - 1) * l.bar_height), wrap16(x + l.bar_width),
                        wrap16(l.legend_y + i * l.bar_height));
  }
  const bool reaction_times = trunc_to_int32(r.entry_value(1)) < 2;
  const float low = s.results.scale_low, high = s.results.scale_high;
  for (int i = 1; i <= 10; ++i) {
    const float value = legend_value(i, low, high);
    const int16_t row = wrap16(i + 12 + l.row_offset + l.row_shift);
    if (reaction_times) {
      write_console_at(s, row, 73, legend_label(value));
    } else {
      write_console_at(s, row, 57, legend_label(value));
      const std::string luminance = luminance_label(s, value, column);
      if (!luminance.empty()) write_console_at(s, row, 73, luminance);
    }
  }
  s.pc.set_text_position(wrap16(l.row_shift + 23), 53);
  s.pc.output_text(reaction_times ? "                    Tsmr" : "Monitor Units       cd/m\xFD");
}

}  // namespace vfs
