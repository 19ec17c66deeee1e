/*
 * Draws a ScreenView into a picture of palette indexes: graphics pixels are copied as they are,
 * while an 80 x 25 text page is drawn cell by cell from its character and attribute bytes with the
 * font for the view's cell height, and the cursor is painted over the finished cells.
 */
#include "frontends/common/text_renderer.h"

#include <algorithm>

#include "pc/cell_font.h"

namespace frontends {

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;

// The cursor: two pixel rows near the bottom of its cell, in the cell's foreground.
void draw_cursor(const ScreenView& view, int cell_height, IndexedPicture& out) {
  // Cursor positions are 1-based and clamped to the page; row 25, column 80 reads the attribute at
  // byte 3999.
  const int row = std::clamp(view.cursor_row, 1, kRows) - 1;
  const int col = std::clamp(view.cursor_col, 1, kColumns) - 1;
  const std::size_t at = static_cast<std::size_t>((row * kColumns + col) * 2 + 1);
  const uint8_t fg = at < view.text.size() ? static_cast<uint8_t>(view.text[at] & 0x0F) : uint8_t{7};
  // With 14-line cells the cursor fills pixel rows 11 and 12 of its cell.
  for (int line = cell_height - 3; line <= cell_height - 2; ++line) {
    uint8_t* px = out.pixels.data() +
                  static_cast<std::size_t>(row * cell_height + line) * static_cast<std::size_t>(out.width) +
                  static_cast<std::size_t>(col * 8);
    std::fill(px, px + 8, fg);
  }
}

}  // namespace

void render_screen(const ScreenView& view, bool blink_on, IndexedPicture& out) {
  if (view.graphics) {
    out.width = view.width;
    out.height = view.height;
    out.pixels.assign(view.pixels.begin(), view.pixels.end());
    // The copy is padded with index 0, or cut, to exactly width x height.
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    return;
  }
  const pc::CellFont& font = pc::cell_font(view.cell_height);
  const int cell_height = font.height;
  out.width = kColumns * 8;
  out.height = kRows * cell_height;
  out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      const std::size_t at = static_cast<std::size_t>((row * kColumns + col) * 2);
      // A cell whose attribute byte lies past a short text buffer stays index 0.
      if (at + 1 >= view.text.size()) continue;
      const uint8_t ch = view.text[at];
      const uint8_t attr = view.text[at + 1];
      // Only three bits make the background, because bit 7 is taken by blinking.
      const auto bg = static_cast<uint8_t>((attr >> 4) & 0x07);
      // Bit 7 blinks: in the off phase the character shows only its background.
      const auto fg = static_cast<uint8_t>((attr & 0x80) && !blink_on ? bg : attr & 0x0F);
      const uint8_t* glyph = font.glyph(ch);
      for (int line = 0; line < cell_height; ++line) {
        uint8_t* px = out.pixels.data() +
                      static_cast<std::size_t>(row * cell_height + line) * static_cast<std::size_t>(out.width) +
                      static_cast<std::size_t>(col * 8);
        // The top bit of a glyph row is its leftmost pixel.
        for (int x = 0; x < 8; ++x) px[x] = ((glyph[line] << x) & 0x80) ? fg : bg;
      }
    }
  }
  if (view.cursor_visible && blink_on) draw_cursor(view, cell_height, out);
}

}  // namespace frontends
