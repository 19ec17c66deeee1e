/*
 * Draws framed text windows and centred text straight into text memory, which holds two bytes per
 * cell, the character followed by its attribute. Every write goes through put_char or put_attr,
 * and both drop cells outside the 80 by 25 screen. Windows and texts lying partly off the screen
 * are therefore clipped, and nothing is written past the screen.
 */
#include "ui/text_window.h"

#include <algorithm>

#include "station.h"
#include "ui/screen.h"

namespace vfs {

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;

bool on_screen(int row, int col) { return row >= 0 && row < kRows && col >= 0 && col < kColumns; }
// Row 1, column 0 is byte 160: each row takes 160 bytes, and the attribute byte follows the
// character.
std::size_t offset(int row, int col) { return static_cast<std::size_t>((row * kColumns + col) * 2); }

void put_char(Station& s, int row, int col, uint8_t ch) {
  if (on_screen(row, col)) s.text_screen()[offset(row, col)] = ch;
}
void put_attr(Station& s, int row, int col, uint8_t attr) {
  if (on_screen(row, col)) s.text_screen()[offset(row, col) + 1] = attr;
}

// First column of a text of `length` characters centred between left and right.
int centred_start(int left, int right, int length) { return left + (right - left - length) / 2 + 1; }

}  // namespace

int16_t draw_text_window(Station& s, int16_t left, int16_t right, int16_t top, int16_t bottom, int16_t frame_attr,
                         int16_t frame_style, int16_t inset_columns, int16_t inset_rows, int16_t inner_attr,
                         std::string_view title) {
  // Only the low byte of each attribute argument is used.
  const auto attr = static_cast<uint8_t>(frame_attr & 0xFF);
  // Loops run over the visible part only, so any arguments end quickly.
  for (int row = std::max<int>(top, 0); row <= std::min<int>(bottom, kRows - 1); ++row)
    for (int col = std::max<int>(left, 0); col <= std::min<int>(right, kColumns - 1); ++col) {
      put_char(s, row, col, ' ');
      put_attr(s, row, col, attr);
    }

  // A style outside kFrameChars leaves the window filled but unframed. Corners come from entries
  // 0, 2, 3 and 5 of the style, horizontal edges from entry 1 and vertical edges from entry 4.
  if (frame_style >= 0 && frame_style < static_cast<int16_t>(kFrameChars.size())) {
    const auto& f = kFrameChars[static_cast<std::size_t>(frame_style)];
    put_char(s, top, left, f[0]);
    put_char(s, top, right, f[2]);
    put_char(s, bottom, left, f[3]);
    put_char(s, bottom, right, f[5]);
    for (int col = std::max(left + 1, 0); col < std::min<int>(right, kColumns); ++col) {
      put_char(s, top, col, f[1]);
      put_char(s, bottom, col, f[1]);
    }
    for (int row = std::max(top + 1, 0); row < std::min<int>(bottom, kRows); ++row) {
      put_char(s, row, left, f[4]);
      put_char(s, row, right, f[4]);
    }
  }

  // The title overwrites the top frame row and keeps the attribute already there. With left 2,
  // right 77 and 10 characters, it starts at 2+(75-10)/2+1 = 35.
  if (!title.empty()) {
    const int length = static_cast<int>(title.size());
    const int start = centred_start(left, right, length);
    for (int i = 0; i < length; ++i) put_char(s, top, start + i, static_cast<uint8_t>(title[static_cast<std::size_t>(i)]));
    put_attr(s, top, start + length, static_cast<uint8_t>((frame_attr - 4) & 0xFF));
  }

  const auto inner = static_cast<uint8_t>(inner_attr & 0xFF);
  // The inner attribute covers the window less inset_columns at each side and inset_rows at top
  // and bottom, and characters stay as they are. Left 2, right 77, top 7, bottom 21 with insets 2
  // and 1 give columns 4 to 75 and rows 8 to 20.
  for (int row = std::max(top + inset_rows, 0); row <= std::min(bottom - inset_rows, kRows - 1); ++row)
    for (int col = std::max(left + inset_columns, 0); col <= std::min(right - inset_columns, kColumns - 1); ++col)
      put_attr(s, row, col, inner);
  return 0;
}

int16_t draw_centred_text(Station& s, int16_t left, int16_t right, int16_t row, int16_t attr, std::string_view text) {
  // An empty text writes nothing; otherwise each character also takes attr, unlike a window title.
  if (text.empty()) return 0;
  const int length = static_cast<int>(text.size());
  const int start = centred_start(left, right, length);
  for (int i = 0; i < length; ++i) {
    put_char(s, row, start + i, static_cast<uint8_t>(text[static_cast<std::size_t>(i)]));
    put_attr(s, row, start + i, static_cast<uint8_t>(attr & 0xFF));
  }
  return 0;
}

}  // namespace vfs
