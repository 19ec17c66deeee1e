/*
 * Keeps eight text pages of character and attribute bytes; output_text writes on the active page
 * at the 1-based text position with attribute(), and new_line scrolls that page once the position
 * passes row 25.
 */
#include "pc/text_pages.h"

#include <algorithm>
#include <cstring>

namespace pc {

TextPages::TextPages() { reset(); }

void TextPages::reset() {
  for (auto& p : pages_) {
    // Each cell is two bytes, character then attribute; 7 is foreground 7 on background 0.
    for (int i = 0; i < kTextPageBytes; i += 2) {
      p[static_cast<std::size_t>(i)] = ' ';
      p[static_cast<std::size_t>(i) + 1] = 7;
    }
  }
  row_ = 1;
  column_ = 1;
}

// Returns the old page so a caller can restore it; -1 leaves the active page as it was.
int TextPages::set_active_page(int n) {
  if (n < 0 || n >= kTextPages) return -1;
  int old = active_;
  active_ = n;
  return old;
}

int TextPages::set_visual_page(int n) {
  if (n < 0 || n >= kTextPages) return -1;
  int old = visual_;
  visual_ = n;
  return old;
}

// For example, set_position(30, 0) with the default 80 x 25 screen gives row 25, column 1.
void TextPages::set_position(int row, int column, int rows, int columns) {
  row_ = std::clamp(row, 1, rows);
  column_ = std::clamp(column, 1, columns);
}

// For example, text colour 0x1E and background 1 give 0x80 | 0x10 | 0x0E = 0x9E.
uint8_t TextPages::attribute() const {
  uint8_t fg = static_cast<uint8_t>(text_color_ & 0x0F);
  uint8_t bg = static_cast<uint8_t>(background_ & 0x07);
  const uint8_t blink = (text_color_ & 0x10) ? uint8_t{0x80} : uint8_t{0x00};
  return static_cast<uint8_t>(blink | (bg << 4) | fg);
}

void TextPages::new_line() {
  column_ = 1;
  if (row_ < kTextRows) {
    ++row_;
    return;
  }
  TextPage& p = page(active_);
  // Rows 2 to 25 move up one row of 160 bytes, and the last row is then blanked in the current
  // colours.
  std::memmove(p.data(), p.data() + kTextColumns * 2, static_cast<std::size_t>(kTextPageBytes - kTextColumns * 2));
  uint8_t attr = attribute();
  for (int c = 0; c < kTextColumns; ++c) {
    std::size_t at = static_cast<std::size_t>(((kTextRows - 1) * kTextColumns + c) * 2);
    p[at] = ' ';
    p[at + 1] = attr;
  }
}

void TextPages::output_text(std::string_view bytes) {
  TextPage& p = page(active_);
  uint8_t attr = attribute();
  for (char ch : bytes) {
    auto b = static_cast<uint8_t>(ch);
    if (b == '\n') {
      new_line();
      continue;
    }
    if (b == '\r') {
      column_ = 1;
      continue;
    }
    if (column_ > kTextColumns) new_line();
    std::size_t at = static_cast<std::size_t>(((row_ - 1) * kTextColumns + (column_ - 1)) * 2);
    p[at] = b;
    p[at + 1] = attr;
    ++column_;
  }
  // A full row wraps only when the next character comes, so writing the last cell of
  // the screen does not scroll it.
}

void TextPages::clear() {
  TextPage& p = page(active_);
  // The blink bit is cleared so that blank cells never blink.
  uint8_t attr = attribute() & 0x7F;
  for (int i = 0; i < kTextPageBytes; i += 2) {
    p[static_cast<std::size_t>(i)] = ' ';
    p[static_cast<std::size_t>(i) + 1] = attr;
  }
  row_ = 1;
  column_ = 1;
}

}  // namespace pc
