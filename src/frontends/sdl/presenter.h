// When the window draws a new frame. The PC offers its screen before every wait; a frame
// is drawn only when what it would show differs from the frame drawn last (screen
// contents, palette, cursor, or the blink phase on a screen that blinks), and at most
// once per display refresh: a change that comes sooner is drawn when the refresh period
// has passed, showing the screen as it is then. A palette change alone is a change like
// any other, so the brightness steps of a trial reach the screen on the next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "frontends/frontend.h"
#include "frontends/sdl/screen_copy.h"
#include "pc/clock.h"

namespace frontends {

// The text blink of the PC: 16 display frames of 60 Hz on, 16 off.
inline constexpr pc::Nanos kBlinkHalfPeriod = 266'666'667;
inline bool blink_phase_on(pc::Nanos t) { return (t / kBlinkHalfPeriod) % 2 == 0; }
// The first moment after t at which the blink phase changes.
inline pc::Nanos next_blink_change(pc::Nanos t) { return (t / kBlinkHalfPeriod + 1) * kBlinkHalfPeriod; }

class Presenter {
 public:
  using DrawFrame = std::function<void(const ScreenView& screen, bool blink_on)>;

  Presenter(pc::Nanos frame_period, DrawFrame draw) : frame_period_(frame_period), draw_(std::move(draw)) {}

  // The screen the PC shows now; drawn at once unless a frame was drawn less than a
  // refresh period ago.
  void present(const ScreenView& screen, pc::Nanos now);
  // Draws the frame that is due, if any.
  void update(pc::Nanos now);
  // When update() will have a frame to draw (a deferred change, or the next blink of a
  // blinking screen); nothing when the picture stays as it is.
  std::optional<pc::Nanos> next_deadline() const;
  // The window lost its picture (exposed, resized, full screen): draw the screen again.
  void invalidate() { dirty_ = true; }

  uint64_t frames_drawn() const { return frames_; }

 private:
  bool due(pc::Nanos now) const { return frames_ == 0 || now >= last_draw_ + frame_period_; }

  pc::Nanos frame_period_;
  DrawFrame draw_;
  ScreenCopy screen_;
  bool have_screen_ = false;
  bool dirty_ = false;       // the screen differs from the last frame drawn
  bool drawn_blink_ = true;  // blink phase of the last frame drawn
  pc::Nanos last_draw_ = 0;
  uint64_t frames_ = 0;
};

}  // namespace frontends
