#include "frontends/tty/tty_screen.h"

#include <algorithm>
#include <cstdio>

#include "pc/cp866.h"
#include "pc/palette.h"

namespace frontends {

namespace {

std::string colour(bool foreground, pc::LongColor c) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "\x1b[%d;2;%d;%d;%dm", foreground ? 38 : 48, pc::Palette::to8(pc::Palette::red(c)),
                pc::Palette::to8(pc::Palette::green(c)), pc::Palette::to8(pc::Palette::blue(c)));
  return buf;
}

std::string move_to(int row, int col) {
  char buf[32];  // room for any two ints
  std::snprintf(buf, sizeof buf, "\x1b[%d;%dH", row, col);
  return buf;
}

// The first `lines` rows of the text screen, each cut to `cols` cells.
std::vector<std::string> text_rows(const ScreenView& v, bool blink_on, int cols, int lines) {
  std::vector<std::string> rows;
  for (int r = 0; r < lines; ++r) {
    std::string line;
    int last_fg = -1, last_bg = -1;
    for (int c = 0; c < cols; ++c) {
      std::size_t at = static_cast<std::size_t>((r * 80 + c) * 2);
      uint8_t ch = v.text[at];
      uint8_t a = v.text[at + 1];
      int bg = (a >> 4) & 7;
      int fg = a & 15;
      if ((a & 0x80) && !blink_on) fg = bg;
      if (fg != last_fg) line += colour(true, v.palette[static_cast<std::size_t>(fg)]), last_fg = fg;
      if (bg != last_bg) line += colour(false, v.palette[static_cast<std::size_t>(bg)]), last_bg = bg;
      pc::append_utf8(line, pc::cp866_to_unicode(ch));
    }
    rows.push_back(line + "\x1b[0m");
  }
  return rows;
}

std::vector<std::string> graphics_rows(const ScreenView& v, int cols, int rows) {
  // Keep the picture's 4:3 shape: a character cell is about twice as tall as wide.
  cols = std::max(1, std::min(cols, 160));
  int lines = std::max(1, std::min(rows, cols * 3 / 8));
  cols = std::min(cols, lines * 8 / 3);
  std::vector<std::string> out;
  for (int y = 0; y < lines; ++y) {
    std::string line;
    int last_fg = -1, last_bg = -1;
    for (int x = 0; x < cols; ++x) {
      int px = x * v.width / cols;
      int top = (2 * y) * v.height / (2 * lines);
      int bottom = (2 * y + 1) * v.height / (2 * lines);
      int fg = v.pixels[static_cast<std::size_t>(top * v.width + px)] & 15;
      int bg = v.pixels[static_cast<std::size_t>(bottom * v.width + px)] & 15;
      if (fg != last_fg) line += colour(true, v.palette[static_cast<std::size_t>(fg)]), last_fg = fg;
      if (bg != last_bg) line += colour(false, v.palette[static_cast<std::size_t>(bg)]), last_bg = bg;
      line += "\xE2\x96\x80";  // upper half block
    }
    out.push_back(line + "\x1b[0m");
  }
  return out;
}

// The last line of a terminal too small for the screen: its size and the size needed,
// in reverse video, cut to the width.
std::string small_terminal_notice(int cols, int rows) {
  std::string text = "terminal " + std::to_string(cols) + " x " + std::to_string(rows) +
                     " is too small: " + std::to_string(kTextColumns) + " x " + std::to_string(kTextRows) + " needed";
  text.resize(std::min(text.size(), static_cast<std::size_t>(cols)), ' ');
  return "\x1b[0m\x1b[7m" + text + "\x1b[0m\x1b[K";
}

}  // namespace

bool TtyScreen::has_blinking(const ScreenView& v) {
  if (v.graphics) return false;
  for (std::size_t i = 1; i < v.text.size(); i += 2)
    if (v.text[i] & 0x80) return true;
  return false;
}

std::string TtyScreen::render(const ScreenView& v, bool blink_on, int term_cols, int term_rows) {
  term_cols = std::max(1, term_cols);
  term_rows = std::max(1, term_rows);
  // Smaller than the text screen: what fits, and the notice on the last line.
  const bool small = term_cols < kTextColumns || term_rows < kTextRows;
  const int lines = small ? term_rows - 1 : term_rows;
  std::vector<std::string> rows;
  if (lines > 0) {
    rows = v.graphics ? graphics_rows(v, term_cols, lines)
                      : text_rows(v, blink_on, std::min(term_cols, kTextColumns), std::min(lines, kTextRows));
  }
  if (small) rows.push_back(small_terminal_notice(term_cols, term_rows));
  std::string out = "\x1b[?25l";
  if (v.mode != mode_ || rows.size() != rows_.size()) {
    out += "\x1b[0m\x1b[2J";
    rows_.assign(rows.size(), std::string());
    mode_ = v.mode;
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r] == rows_[r]) continue;
    out += move_to(static_cast<int>(r) + 1, 1) + rows[r];
    rows_[r] = rows[r];
  }
  // The terminal's own cursor blinks by itself.
  const bool cursor_shown =
      v.cursor_row <= std::min(lines, kTextRows) && v.cursor_col <= std::min(term_cols, kTextColumns);
  if (!v.graphics && v.cursor_visible && cursor_shown) out += move_to(v.cursor_row, v.cursor_col) + "\x1b[?25h";
  return out;
}

}  // namespace frontends
