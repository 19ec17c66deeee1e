/*
 * Draws framed text windows and centred lines straight into the colour text cells through
 * TextCells, which skips any cell off the 80 x 25 screen. A window is blanked in frame_attr,
 * framed, titled on its top row, then its inset interior is recoloured; both functions return 0.
 */
#include "base/text_window.h"

#include <algorithm>

#include "base/text_cells.h"
#include "station.h"

namespace vfs {

namespace {

// First column of a text of `length` characters centred between left and right.
int centred_start(int left, int right, int length) { return left + (right - left - length) / 2 + 1; }

}  // namespace

int16_t draw_text_window(Station& s, int16_t left, int16_t right, int16_t top, int16_t bottom, int16_t frame_attr,
                         int16_t frame_style, int16_t inset_columns, int16_t inset_rows, int16_t inner_attr,
                         std::string_view title) {
  TextCells cells(s);
  cells.fill(top, bottom, left, right, static_cast<uint8_t>(frame_attr & 0xFF));
  cells.frame(left, right, top, bottom, frame_style);

  if (!title.empty()) {
    const int length = static_cast<int>(title.size());
    // With left 0, right 79 and 10 characters, start = (79 - 10) / 2 + 1 = 35, so the title spans
    // columns 35 to 44.
    const int start = centred_start(left, right, length);
    for (int i = 0; i < length; ++i)
      cells.put_char(top, start + i, static_cast<uint8_t>(title[static_cast<std::size_t>(i)]));
    // Only the cell just after the title gets frame_attr minus 4; the title's own cells keep
    // frame_attr.
    cells.put_attr(top, start + length, static_cast<uint8_t>((frame_attr - 4) & 0xFF));
  }

  const auto inner = static_cast<uint8_t>(inner_attr & 0xFF);
  // The interior bounds are clamped to the screen, so a large or negative inset never writes
  // outside it.
  for (int row = std::max(top + inset_rows, 0); row <= std::min(bottom - inset_rows, TextCells::kRows - 1); ++row)
    for (int col = std::max(left + inset_columns, 0); col <= std::min(right - inset_columns, TextCells::kColumns - 1);
         ++col)
      cells.put_attr(row, col, inner);
  return 0;
}

int16_t draw_centred_text(Station& s, int16_t left, int16_t right, int16_t row, int16_t attr, std::string_view text) {
  if (text.empty()) return 0;
  TextCells cells(s);
  const int length = static_cast<int>(text.size());
  const int start = centred_start(left, right, length);
  for (int i = 0; i < length; ++i) {
    cells.put(row, start + i, static_cast<uint8_t>(text[static_cast<std::size_t>(i)]),
              static_cast<uint8_t>(attr & 0xFF));
  }
  return 0;
}

}  // namespace vfs
