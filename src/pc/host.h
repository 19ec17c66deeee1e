// The seam between the virtual PC and whatever shows it to a person, declared by the PC
// so that the PC depends on nothing above it. A host presents the visible screen, blocks
// until a key or a deadline, sounds the bell, tells the size it shows the screen in
// where that size limits it, says a line beside the screen and shows the operator how a
// test goes where the subject does not look (a title); the keys it receives go
// into the keyboard that the PC attaches when it is built. The notification hooks tell
// it what the station does (the headless harness logs them); other hosts may ignore them.
// A host stamps each frame it presents (the window: when the presentation call returned;
// the terminal: when the frame was written out; headless: the virtual time), so that a
// reaction is timed from the moment its stimulus was shown, not from when it was drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pc/clock.h"
#include "pc/keyboard.h"
#include "pc/palette.h"

namespace pc {

// What is visible right now. The spans point into the PC's memory and hold until the
// PC next changes its screen.
struct ScreenView {
  int16_t mode = 3;
  bool graphics = false;
  int width = 80;                   // pixels, or text columns
  int height = 25;                  // pixels, or text rows
  int cell_height = 14;             // pixel rows of a text cell in the mode's text
  std::span<const uint8_t> text;    // the visual text page, 4000 bytes (text modes)
  std::span<const uint8_t> pixels;  // width x height palette indexes (graphics modes)
  PaletteColors palette{};
  int cursor_row = 1;  // 1-based
  int cursor_col = 1;
  bool cursor_visible = false;
  int page = 0;
};

// The size in which a host shows the screen, where that size limits what it can show (a
// terminal's character cells), and the least size in which it shows every screen whole.
struct ShownSize {
  std::string display;  // what shows it, for a person: "terminal"
  int width = 0;
  int height = 0;
  int needed_width = 0;
  int needed_height = 0;
};

// Thrown from a wait when the person or the script asks the station to stop; the entry
// catches it and runs the normal shutdown.
struct StopRequest {
  int exit_status = 0;
  std::string why;
};

class Host {
 public:
  virtual ~Host() = default;

  // The PC attaches its keyboard once, when it is built: keys that arrive go there. A
  // host that wraps another passes the keyboard on.
  virtual void attach(Keyboard& keyboard) { keyboard_ = &keyboard; }
  // The clock that this host runs the PC on.
  virtual Clock& clock() = 0;

  // Shows the screen; cheap when nothing changed since the last call.
  virtual void present(const ScreenView& screen) = 0;
  // Blocks until the clock reaches the deadline (none: no limit) or, when wake_on_key,
  // until a key is in the keyboard buffer. The PC presents the screen right before.
  // May throw StopRequest.
  virtual void wait(std::optional<Nanos> deadline, bool wake_on_key) = 0;
  virtual void bell() = 0;
  // Takes every key event the host holds but has not delivered yet, without blocking,
  // into the keyboard: a caller about to empty the keyboard then loses keys typed
  // before its call in every front end alike.
  virtual void drain_pending_input() {}
  // Blocks until the child process ends and returns its wait status (-1 when it cannot
  // be waited for). A host with a picture keeps it serviced meanwhile; keys typed then
  // are discarded.
  virtual int wait_child(int pid);
  // Timing matters from now (a test runs) until it is switched off: a real-clock host
  // raises its scheduling priority where the system allows it.
  virtual void timing_critical(bool /*on*/) {}
  // The size the screen is shown in now, where it limits what can be shown; nothing for
  // a host that shows every screen whole (a window scales its picture, the harness keeps
  // every pixel).
  virtual std::optional<ShownSize> shown_size() { return std::nullopt; }
  // Says a line to whoever runs the program, beside the screen: on standard error.
  virtual void say(std::string_view line);
  // Shows the operator one line on the running test (its progress, a pause) outside the
  // picture the subject watches: a window's title, a terminal's title. Empty: the host's
  // own title again. Called at most once a trial.
  virtual void show_progress(std::string_view /*text*/) {}

  // Presentation stamps. Arms the stamp of the first frame presented from now on, which
  // holds everything drawn so far; watched_frame() has it once that frame is presented.
  void watch_next_frame() {
    watched_frame_.reset();
    watching_ = true;
  }
  std::optional<Nanos> watched_frame() const { return watched_frame_; }

  // Notifications.
  // A key wait begins with an empty keyboard buffer: wait_key (timeout in its units) or
  // a key read without time-out (timeout -1); the screen is the one visible then.
  virtual void key_wait_begins(int32_t /*timeout_units*/, const ScreenView& /*screen*/) {}
  virtual void key_wait_ends(int16_t /*key*/) {}
  virtual void key_read(uint8_t /*code*/) {}
  virtual void mode_set(int16_t /*mode*/) {}
  virtual void stdout_text(std::string_view /*cp866*/) {}
  virtual void spawned(std::string_view /*program*/, int /*status*/) {}
  // The program is about to end with this status (after shutdown), showing this screen.
  // Returns the status to end with: a host may fail a run (a harness that could not
  // write its files).
  virtual int exiting(const ScreenView& /*screen*/, int status) { return status; }

 protected:
  // A front end reports each frame at the moment it reached the display.
  void frame_presented(Nanos at) {
    if (watching_) {
      watched_frame_ = at;
      watching_ = false;
    }
  }

  // The attached keyboard; null only before a PC is built on this host.
  Keyboard* keyboard_ = nullptr;

 private:
  bool watching_ = false;
  std::optional<Nanos> watched_frame_;
};

}  // namespace pc
