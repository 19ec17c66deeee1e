// Colour text video memory: eight pages of 80 x 25 cells (character byte, attribute
// byte), the active page (written by text output) and the visual page (shown), the text
// position (1-based row and column), the text and background colours and the cursor.
// Attributes: background in the high nibble, foreground in the low nibble, bit 7 blinks.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace pc {

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kTextPageBytes = kTextColumns * kTextRows * 2;  // 4000
inline constexpr int kTextPages = 8;

using TextPage = std::array<uint8_t, kTextPageBytes>;

class TextPages {
 public:
  TextPages();

  TextPage& page(int n) { return pages_[static_cast<std::size_t>(n & 7)]; }
  const TextPage& page(int n) const { return pages_[static_cast<std::size_t>(n & 7)]; }
  int active_page() const { return active_; }
  int visual_page() const { return visual_; }
  // Out-of-range pages are refused; the result is the previous page or -1.
  int set_active_page(int n);
  int set_visual_page(int n);

  int row() const { return row_; }
  int column() const { return column_; }
  // Clamped to the screen, as the hardware cursor cannot leave it; graphics modes have
  // other numbers of text rows and columns.
  void set_position(int row, int column, int rows = kTextRows, int columns = kTextColumns);

  int16_t text_color() const { return text_color_; }
  void set_text_color(int16_t c) { text_color_ = static_cast<int16_t>(c & 0x1F); }
  int32_t background_color() const { return background_; }
  void set_background_color(int32_t c) { background_ = c; }
  // Attribute for text written now: blink from bit 4 of the text colour.
  uint8_t attribute() const;

  bool cursor_visible() const { return cursor_visible_; }
  void show_cursor(bool on) { cursor_visible_ = on; }

  // Writes characters at the text position of the active page and advances; a line
  // feed starts the next row, a carriage return goes to column 1; past row 25 the
  // page scrolls up one row.
  void output_text(std::string_view bytes);
  // Every cell of the active page blank in the current colours; position to 1, 1.
  void clear();
  // All pages blank with attribute 7, cursor home (what a text mode set does).
  void reset();

 private:
  void new_line();

  std::array<TextPage, kTextPages> pages_{};
  int active_ = 0;
  int visual_ = 0;
  int row_ = 1;
  int column_ = 1;
  int16_t text_color_ = 7;
  int32_t background_ = 0;
  bool cursor_visible_ = true;
};

}  // namespace pc
