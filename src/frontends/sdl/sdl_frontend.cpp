#include "frontends/sdl/sdl_frontend.h"

#include <SDL.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "frontends/common/progress_title.h"
#include "frontends/common/realtime.h"
#include "frontends/common/stop_signals.h"
#include "frontends/sdl/bell.h"
#include "frontends/sdl/held_keys.h"
#include "frontends/sdl/key_mapping.h"
#include "frontends/sdl/presenter.h"
#include "frontends/sdl/visual_bell.h"
#include "frontends/sdl/window.h"
#include "frontends/sdl/window_stop_signals.h"
#include "pc/keyboard.h"

namespace frontends {

namespace {

// SDL's video, shut down after everything that uses it.
struct SdlVideo {
  SdlVideo() = default;
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  ~SdlVideo() { SDL_Quit(); }
};

constexpr pc::Nanos kMs = 1'000'000;
// How often a running child is looked at while the window waits for events.
constexpr pc::Nanos kChildCheckPeriod = 20 * kMs;

// How long to block for events when `left` (at least 1 ms) remains to the next wake-up.
// Whole milliseconds only: less than one left is slept to the very moment. A long block
// may end late by a thousandth of its length (the kernel's timer slack for event waits),
// so a long one stops short of the moment and the rest is waited for afterwards.
int event_wait_ms(pc::Nanos left) {
  pc::Nanos wait = left > 64 * kMs ? left - left / 256 : left;
  return static_cast<int>(std::min<pc::Nanos>(wait / kMs, 1'000'000'000));
}

std::optional<pc::Nanos> earliest(std::optional<pc::Nanos> a, std::optional<pc::Nanos> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

class SdlFrontend final : public Frontend {
 public:
  explicit SdlFrontend(std::unique_ptr<Window> window)
      : window_(std::move(window)),
        presenter_(window_->refresh_period_ns(), [this](const ScreenView& screen, bool blink_on) {
          window_->show(screen, blink_on);
          // The frame is with the display server when the call returns.
          frame_presented(clock_.now());
        }) {
    ask_for_least_timer_slack();
    // Only what the station uses wakes it up (key-ups tell a held key from a new press).
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_TEXTEDITING,
                        SDL_FINGERDOWN, SDL_FINGERUP, SDL_FINGERMOTION})
      SDL_EventState(type, SDL_IGNORE);
    SDL_StartTextInput();
  }

  pc::Clock& clock() override { return clock_; }

  void present(const ScreenView& screen) override {
    if (!closed_) presenter_.present(screen, clock_.now());
  }

  void wait(std::optional<pc::Nanos> deadline, bool wake_on_key) override {
    for (;;) {
      if (closed_) throw stop_request();
      pc::Nanos now = clock_.now();
      presenter_.update(now);
      service_bells(now);
      if (wake_on_key && keyboard_ && keyboard_->key_waiting()) return;
      if (deadline && now >= *deadline) return;
      take_events(earliest(deadline, earliest(presenter_.next_deadline(), bells_deadline(now))));
    }
  }

  void bell() override {
    const pc::Nanos now = clock_.now();
    if (bell_.ring(now)) return;
    visual_bell_.ring(now);
    show_title(now);
  }

  void drain_pending_input() override {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
  }

  int wait_child(int pid) override {
    // The window keeps its picture and stays responsive; keys typed meanwhile are lost.
    discard_keys_ = true;
    int status = -1;
    for (;;) {
      const pid_t done = ::waitpid(pid, &status, WNOHANG);
      if (done == pid) break;
      if (done < 0 && errno != EINTR) {
        status = -1;
        break;
      }
      const pc::Nanos now = clock_.now();
      if (!closed_) presenter_.update(now);
      service_bells(now);
      // Woken by any event, or after a short while to look at the child again.
      take_events(now + kChildCheckPeriod);
    }
    discard_keys_ = false;
    return status;
  }

  void timing_critical(bool on) override { priority_.set(on); }

  void show_progress(std::string_view text) override {
    progress_ = text;
    show_title(clock_.now());
  }

  int exiting(const ScreenView& /*screen*/, int status) override {
    window_->hide();
    return status;
  }

 private:
  // Why the station stops once its window asked it to: a stop signal (SDL's quit event
  // comes of it too) or the window closed.
  static StopRequest stop_request() {
    if (const int sig = noted_window_stop_signal()) return StopRequest{status_after_signal(sig), "signal"};
    return StopRequest{0, "window closed"};
  }

  void service_bells(pc::Nanos now) {
    bell_.service(now);
    show_title(now);
  }

  // The title: the program's name, the progress line of a running test, the bell's mark.
  void show_title(pc::Nanos now) { window_->set_title(visual_bell_.title(progress_title(progress_), now)); }

  std::optional<pc::Nanos> bells_deadline(pc::Nanos now) const {
    return earliest(bell_.next_deadline(), visual_bell_.next_deadline(now));
  }

  // Blocks until an event comes or `wake` passes, then handles every event queued.
  void take_events(std::optional<pc::Nanos> wake) {
    SDL_Event event;
    int got = 0;
    if (!wake) {
      got = SDL_WaitEvent(&event);
    } else {
      pc::Nanos left = *wake - clock_.now();
      if (left <= 0) {
        got = SDL_PollEvent(&event);
      } else if (left >= kMs) {
        got = SDL_WaitEventTimeout(&event, event_wait_ms(left));
      } else {
        got = SDL_PollEvent(&event);
        if (!got) {
          // Less than a millisecond to go: sleep to the very moment rather than a whole
          // millisecond past it.
          sleep_until(clock_, *wake);
          return;
        }
      }
    }
    while (got) {
      handle(event);
      got = SDL_PollEvent(&event);
    }
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT: stop(); break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          stop();
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          held_.release_all();
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                   event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN) {
          // The window lost its picture: send it again, whole.
          window_->invalidate();
          presenter_.invalidate();
        }
        break;
      case SDL_KEYDOWN: {
        pc::Nanos stamp = clock_.now();
        // The text input that follows this key-down is a repeat when the key-down is.
        text_repeat_ = held_.press(event.key.keysym.scancode, event.key.repeat != 0);
        KeyDownResult r = map_key_down(event.key.keysym.sym, event.key.keysym.scancode, event.key.keysym.mod);
        if (r.action == KeyDownResult::Action::deliver) push(r.key, stamp, text_repeat_);
        if (r.action == KeyDownResult::Action::toggle_fullscreen) window_->toggle_fullscreen();
        if (r.swallows_text) drop_text_of_same_press();
        break;
      }
      case SDL_KEYUP: held_.release(event.key.keysym.scancode); break;
      case SDL_TEXTINPUT: {
        pc::Nanos stamp = clock_.now();
        for (const pc::PcKey& key : map_text_input(event.text.text)) push(key, stamp, text_repeat_);
        text_repeat_ = false;
        break;
      }
      default: break;
    }
  }

  // The text input of a key press is queued right behind its key-down.
  void drop_text_of_same_press() {
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && next.type == SDL_TEXTINPUT)
      SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
  }

  void push(const pc::PcKey& key, pc::Nanos stamp, bool repeat) {
    if (keyboard_ && !discard_keys_) keyboard_->push(key, stamp, repeat);
  }

  void stop() {
    closed_ = true;
    window_->hide();
  }

  SdlVideo video_;
  pc::RealClock clock_;
  std::unique_ptr<Window> window_;
  Presenter presenter_;
  Bell bell_;
  VisualBell visual_bell_;
  std::string progress_;  // the running test's line for the operator, if any
  bool closed_ = false;
  bool discard_keys_ = false;
  HeldKeys held_;
  bool text_repeat_ = false;
  RealtimePriority priority_;
};

}  // namespace

std::unique_ptr<Frontend> make_sdl_frontend(const FrontendOptions& options, std::string& error) {
  if (options.clock && *options.clock != "real") {
    error = "the window runs on the real clock; --clock virtual needs --frontend headless";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error =
        std::string("cannot open the display for a window (") + SDL_GetError() + "); run it with --frontend headless";
    SDL_Quit();
    return nullptr;
  }
  note_window_stop_signals();
  auto window = Window::open(options.scale, options.aspect, error);
  if (!window) {
    SDL_Quit();
    return nullptr;
  }
  return std::make_unique<SdlFrontend>(std::move(window));
}

}  // namespace frontends
