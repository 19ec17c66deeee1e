#include "instrument/operator_screen.h"

#include <string>

#include "base/text_cells.h"
#include "instrument/status_row.h"
#include "station.h"
#include "stimulus/presets.h"
#include "ui/screen.h"

namespace vfs {

namespace {

constexpr int kMainScreen = 1;
constexpr uint8_t kKeysForeground = 0x07;     // light grey, as the screen's text
constexpr uint8_t kStatusForeground = 0x0E;   // yellow on the row's background
constexpr uint8_t kSubjectForeground = 0x0F;  // white: whom the next test examines
constexpr int kSubjectRow = 19;               // free between the last presets and the rule

// Writes a line inside the frame from its left edge (zero-based row), cut to the frame
// and padded with blanks, every cell in `foreground` on the row's background.
void write_row(Station& s, int row, std::string_view text, uint8_t foreground) {
  const int first = s.ui.window_left + 2;
  const int last = s.ui.window_right - 2;
  if (row <= s.ui.window_top || row >= s.ui.window_bottom || last < first) return;
  TextCells cells(s);
  for (int column = first; column <= last; ++column) {
    const auto i = static_cast<std::size_t>(column - first);
    cells.put_char(row, column, i < text.size() ? static_cast<uint8_t>(text[i]) : ' ');
    cells.put_attr(row, column, static_cast<uint8_t>((cells.attr(row, column) & 0xF0) | foreground));
  }
}

}  // namespace

void draw_operator_screen(Station& s, const MenuModel& model, std::string_view status, std::string_view subject) {
  s.ui.current_screen = kMainScreen;
  draw_model_screen(s, model);
  select_preset(s);
  write_row(s, kSubjectRow, subject, kSubjectForeground);
  write_row(s, s.ui.window_bottom - 2, kOperatorKeysLine, kKeysForeground);
  const int columns = s.ui.window_right - 2 - (s.ui.window_left + 2) + 1;
  if (columns > 0)
    write_row(s, s.ui.window_bottom - 1, fit_to_row(status, static_cast<std::size_t>(columns)), kStatusForeground);
}

}  // namespace vfs
