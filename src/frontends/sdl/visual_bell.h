// The bell shown, where it cannot sound (no sound device): the window's title carries a
// bell mark for as long as the tone would last. The title lies outside the picture, so
// the mark never touches a stimulus or the test field, in a window or in the test's
// screenshots alike. (A full-screen window shows no title; there the bell goes unseen.)
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pc/clock.h"

namespace frontends {

// What the bell adds to the title while it shows.
inline constexpr std::string_view kBellMark = "  [ BELL ]";

class VisualBell {
 public:
  // Shown from now for the length of the tone; a bell rung while shown lengthens it.
  void ring(pc::Nanos now);
  bool shown(pc::Nanos now) const { return now < until_; }
  // When the mark goes; nothing while it is not shown.
  std::optional<pc::Nanos> next_deadline(pc::Nanos now) const;
  // The window's title at `now`: `base` (the program's name and the progress line), then
  // the mark while the bell shows.
  std::string title(std::string_view base, pc::Nanos now) const {
    return std::string(base) + std::string(shown(now) ? kBellMark : "");
  }

 private:
  pc::Nanos until_ = 0;
};

}  // namespace frontends
