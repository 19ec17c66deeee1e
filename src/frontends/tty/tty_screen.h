// What the terminal shows: text screens as 80 x 25 cells in 24-bit colour with code page
// 866 drawn as UTF-8 and blinking done by us; graphics screens scaled into the terminal
// with upper-half-block characters (two pixels per character cell). Only rows that
// changed since the last frame are sent. A terminal smaller than 80 x 25 shows what fits
// (text cut, graphics scaled) above a one-line notice of the size it needs.
#pragma once

#include <string>
#include <vector>

#include "frontends/frontend.h"

namespace frontends {

// The least terminal that shows every screen whole: the text screen's cells.
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;

class TtyScreen {
 public:
  // The escape sequences that bring the terminal from the last frame to this one.
  std::string render(const ScreenView& view, bool blink_on, int term_cols, int term_rows);
  // Forget the last frame (after a resize or a redraw request).
  void invalidate() { rows_.clear(); }
  static bool has_blinking(const ScreenView& view);

 private:
  std::vector<std::string> rows_;
  int16_t mode_ = -1;
};

}  // namespace frontends
