#include "stimulus/test_breaks.h"

#include <string_view>

#include "station.h"
#include "stimulus/run_test.h"
#include "stimulus/test_keys.h"
#include "stimulus/test_progress.h"

namespace vfs {

namespace {

constexpr int16_t kTextColour = 15;
constexpr int16_t kReadyFirstRow = 18;
constexpr int16_t kPauseRow = 24;
constexpr int kColumns = 80;

void write_centred(Station& s, int16_t row, std::string_view text) {
  const auto length = static_cast<int>(text.size());
  s.pc.set_text_color(kTextColour);
  s.pc.set_text_position(row, static_cast<int16_t>((kColumns - length) / 2 + 1));
  s.pc.output_text(text);
}

// Keys typed before the ready screen was shown answer nothing on it.
void drop_waiting_keys(Station& s) {
  s.pc.drain_pending_input();
  while (s.pc.keyboard().take_stamped()) {
  }
}

// The wait, with the stamp of the frame that first showed its screen (or the moment the
// wait began, when no frame changed anything).
struct WaitedScreen {
  pc::Nanos shown = 0;
  GoOnKey key;
};

WaitedScreen wait_on_screen(Station& s) {
  s.pc.watch_next_frame();
  const pc::Nanos began = s.pc.now();
  WaitedScreen w;
  w.key = wait_to_go_on(s);
  w.shown = s.pc.watched_frame().value_or(began);
  return w;
}

}  // namespace

std::optional<ReadyReport> take_ready_step(Station& s, int32_t trials, double fastest_s, double slowest_s) {
  blank_test_field(s);
  draw_fixation_mark(s);
  int16_t row = kReadyFirstRow;
  for (const char* line : kReadyScreenLines) write_centred(s, row++, line);
  s.pc.host().show_progress(ready_text(trials, fastest_s, slowest_s));
  drop_waiting_keys(s);
  const WaitedScreen w = wait_on_screen(s);
  if (!w.key.go_on) return std::nullopt;
  return ReadyReport{w.shown, w.key.key, trials};
}

PauseReport take_pause(Station& s, int before_trial, int32_t trials) {
  s.stimulus.responses.pause_asked = false;
  PauseReport pause;
  pause.before_trial = before_trial;
  blank_test_field(s);
  write_centred(s, kPauseRow, kPauseScreenText);
  s.pc.host().show_progress(pause_text(before_trial, trials));
  const WaitedScreen w = wait_on_screen(s);
  pause.began = w.shown;
  pause.key = w.key.key;
  pause.resumed = w.key.go_on;
  return pause;
}

}  // namespace vfs
