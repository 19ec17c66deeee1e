/*
 * present copies the screen only when it differs, marking it dirty; update draws when dirty or
 * when a blinking screen's phase flipped, but not sooner than a frame period after the last draw.
 */
#include "frontends/sdl/presenter.h"

#include <algorithm>

namespace frontends {

void Presenter::present(const ScreenView& screen, pc::Nanos now) {
  if (!have_screen_ || !screen_.matches(screen)) {
    screen_.assign(screen);
    have_screen_ = true;
    dirty_ = true;
  }
  update(now);
}

void Presenter::update(pc::Nanos now) {
  if (!have_screen_) return;
  bool blink = blink_phase_on(now);
  bool changed = dirty_ || (screen_.blinks() && blink != drawn_blink_);
  if (!changed || !due(now)) return;
  draw_(screen_.view(), blink);
  dirty_ = false;
  drawn_blink_ = blink;
  last_draw_ = now;
  ++frames_;
}

std::optional<pc::Nanos> Presenter::next_deadline() const {
  if (!have_screen_) return std::nullopt;
  // Before the first frame, a change is due at once.
  pc::Nanos earliest = frames_ == 0 ? 0 : last_draw_ + frame_period_;
  if (dirty_) return earliest;
  if (screen_.blinks()) return std::max(earliest, next_blink_change(last_draw_));
  return std::nullopt;
}

}  // namespace frontends
