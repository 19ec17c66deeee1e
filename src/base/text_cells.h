// Character and attribute cells of the colour text page (text_screen), written directly
// as the station's screens do. Cells outside the 80 x 25 screen are never written.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/frame_chars.h"
#include "pc/text_pages.h"
#include "station.h"

namespace vfs {

class TextCells {
 public:
  static constexpr int kColumns = pc::kTextColumns;
  static constexpr int kRows = pc::kTextRows;

  explicit TextCells(Station& s) : page_(s.text_screen()) {}

  static bool on_screen(int row, int col) {
    return row >= 0 && row < pc::kTextRows && col >= 0 && col < pc::kTextColumns;
  }

  void put(int row, int col, uint8_t ch, uint8_t attr) {
    if (!on_screen(row, col)) return;
    page_[offset(row, col)] = ch;
    page_[offset(row, col) + 1] = attr;
  }
  void put_char(int row, int col, uint8_t ch) {
    if (on_screen(row, col)) page_[offset(row, col)] = ch;
  }
  void put_attr(int row, int col, uint8_t attr) {
    if (on_screen(row, col)) page_[offset(row, col) + 1] = attr;
  }
  // The attribute of a cell (0 outside the screen).
  uint8_t attr(int row, int col) const { return on_screen(row, col) ? page_[offset(row, col) + 1] : 0; }
  void add_to_attr(int row, int col, int delta) {
    if (on_screen(row, col)) page_[offset(row, col) + 1] = static_cast<uint8_t>(page_[offset(row, col) + 1] + delta);
  }

  // Blanks in attr over rows top..bottom and columns left..right (inclusive); the loops
  // run over the visible part only, so any arguments end quickly.
  void fill(int top, int bottom, int left, int right, uint8_t attr) {
    for (int row = std::max(top, 0); row <= std::min(bottom, pc::kTextRows - 1); ++row)
      for (int col = std::max(left, 0); col <= std::min(right, pc::kTextColumns - 1); ++col) put(row, col, ' ', attr);
  }

  // The frame of a style of kFrameChars, characters only: corners, horizontal lines on
  // the top and bottom rows, vertical lines on the left and right columns. Other styles
  // draw nothing.
  void frame(int left, int right, int top, int bottom, int style) {
    if (style < 0 || style >= static_cast<int>(kFrameChars.size())) return;
    const auto& f = kFrameChars[static_cast<std::size_t>(style)];
    put_char(top, left, f[0]);
    put_char(top, right, f[2]);
    put_char(bottom, left, f[3]);
    put_char(bottom, right, f[5]);
    for (int col = std::max(left + 1, 0); col < std::min(right, pc::kTextColumns); ++col) {
      put_char(top, col, f[1]);
      put_char(bottom, col, f[1]);
    }
    for (int row = std::max(top + 1, 0); row < std::min(bottom, pc::kTextRows); ++row) {
      put_char(row, left, f[4]);
      put_char(row, right, f[4]);
    }
  }

 private:
  static std::size_t offset(int row, int col) { return static_cast<std::size_t>((row * pc::kTextColumns + col) * 2); }
  std::span<uint8_t, pc::kTextPageBytes> page_;
};

}  // namespace vfs
