#include "frontends/tty/tty_frontend.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "frontends/common/progress_title.h"
#include "frontends/common/realtime.h"
#include "frontends/common/stop_signals.h"
#include "frontends/tty/key_decoder.h"
#include "frontends/tty/terminal_mode.h"
#include "frontends/tty/tty_screen.h"
#include "pc/keyboard.h"

namespace frontends {

namespace {

constexpr pc::Nanos kBlinkHalfPeriod = 267'000'000;  // the PC's ~1.9 Hz blink
constexpr pc::Nanos kEscapeGrace = 40'000'000;       // a lone Esc is known after this

// What a caught signal asks of the terminal front end.
enum class SignalAnswer {
  redraw,    // the terminal changed its size
  stop_job,  // the shell's job control stops the program
  resume,    // the program goes on after a stop
  end_run,   // a stop request: the station shuts down, the terminal restored
};

SignalAnswer answer_to(int sig) {
  switch (sig) {
    case SIGWINCH: return SignalAnswer::redraw;
    case SIGTSTP: return SignalAnswer::stop_job;
    case SIGCONT: return SignalAnswer::resume;
    default: return SignalAnswer::end_run;
  }
}

struct TerminalSize {
  int columns = kTextColumns;
  int rows = kTextRows;
};

// As the terminal reports it; the text screen's size where it reports none.
TerminalSize terminal_size() {
  winsize ws{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0) return {};
  return {ws.ws_col, ws.ws_row};
}

// Stops the process as SIGTSTP's default action does, with the terminal given back
// meanwhile; returns once the job is continued, or at once where the kernel does not
// stop the process (an orphaned process group, which nobody could continue).
void stop_as_a_job() {
  leave_station_mode();
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  ::sigaction(SIGTSTP, &plain, nullptr);
  ::raise(SIGTSTP);
  catch_signals({SIGTSTP});
}

class TtyFrontend final : public Frontend {
 public:
  ~TtyFrontend() override {
    restore_title();
    leave_station_mode();
  }

  bool open(std::string& error) {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
      error = "the terminal front end needs a terminal on standard input and output";
      return false;
    }
    // SIGINT, SIGQUIT and SIGTSTP come from outside only (raw mode reads Ctrl+C and
    // Ctrl+Z as keys). The stop signals end the station with the terminal restored; a
    // job stop gives the terminal back until the job goes on.
    if (!catch_signals({SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH, SIGTSTP, SIGCONT})) {
      error = "cannot set up signal handling";
      return false;
    }
    enter_station_mode();
    ask_for_least_timer_slack();
    return true;
  }

  pc::Clock& clock() override { return clock_; }

  void present(const ScreenView& view) override {
    last_view_ = view;
    has_view_ = true;
    draw();
  }

  void wait(std::optional<pc::Nanos> deadline, bool wake_on_key) override {
    for (;;) {
      pc::Nanos now = clock_.now();
      if (deadline && now >= *deadline) return;
      std::optional<pc::Nanos> until = deadline;
      bool blinking = has_view_ && TtyScreen::has_blinking(last_view_);
      if (blinking) until = until ? std::min(*until, next_blink_) : next_blink_;
      if (decoder_.pending()) until = until ? std::min(*until, now + kEscapeGrace) : now + kEscapeGrace;
      pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {caught_signal_fd(), POLLIN, 0}};
      int n = poll_until(fds, clock_, until);
      if (n < 0 && errno != EINTR) throw StopRequest{1, "terminal lost"};
      if (n > 0 && (fds[1].revents & POLLIN)) handle_signals();
      // A terminal that is gone says so by a read of nothing or an error, never a key.
      if (n > 0 && (fds[0].revents & POLLNVAL)) throw StopRequest{status_after_signal(SIGHUP), "terminal lost"};
      if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
        char buf[256];
        ssize_t got = ::read(STDIN_FILENO, buf, sizeof buf);
        // The terminal hung up (its window closed, its server ended): as SIGHUP would.
        if (got <= 0) throw StopRequest{status_after_signal(SIGHUP), "terminal closed"};
        deliver(decoder_.feed(std::string_view(buf, static_cast<std::size_t>(got))));
      } else if (decoder_.pending()) {
        deliver(decoder_.flush());
      }
      if (blinking && clock_.now() >= next_blink_) {
        blink_on_ = !blink_on_;
        next_blink_ = clock_.now() + kBlinkHalfPeriod;
        draw();
      }
      if (wake_on_key && keyboard_->key_waiting()) return;
    }
  }

  void bell() override { out("\a"); }

  void drain_pending_input() override {
    for (;;) {
      pollfd fd{STDIN_FILENO, POLLIN, 0};
      if (::poll(&fd, 1, 0) <= 0 || !(fd.revents & POLLIN)) break;
      char buf[256];
      ssize_t got = ::read(STDIN_FILENO, buf, sizeof buf);
      if (got <= 0) break;
      deliver(decoder_.feed(std::string_view(buf, static_cast<std::size_t>(got))));
    }
    // An Esc still waiting for the rest of a sequence was typed before, too.
    if (decoder_.pending()) deliver(decoder_.flush());
  }

  void timing_critical(bool on) override { priority_.set(on); }

  // The terminal's own title is pushed on its title stack (xterm's CSI 22;2 t) before
  // the first change and popped when the test is over, so the shell's comes back.
  void show_progress(std::string_view text) override {
    if (text.empty()) {
      restore_title();
      return;
    }
    if (!title_pushed_) out("\x1b[22;2t");
    title_pushed_ = true;
    out(terminal_title_sequence(progress_title(text)));
  }

  std::optional<pc::ShownSize> shown_size() override {
    const TerminalSize size = terminal_size();
    return pc::ShownSize{"terminal", size.columns, size.rows, kTextColumns, kTextRows};
  }

  // Standard error is most often this terminal: the line lands somewhere on the screen
  // (and may scroll it), so the whole screen is drawn again after it.
  void say(std::string_view line) override {
    Frontend::say(line);
    draw_whole();
  }

 private:
  // The program's name first, for a terminal without a title stack.
  void restore_title() {
    if (!title_pushed_) return;
    out(terminal_title_sequence(progress_title("")) + "\x1b[23;2t");
    title_pushed_ = false;
  }

  void out(const std::string& s) {
    std::size_t done = 0;
    while (done < s.size()) {
      ssize_t n = ::write(STDOUT_FILENO, s.data() + done, s.size() - done);
      if (n <= 0) {
        if (n < 0 && errno == EINTR) continue;
        return;
      }
      done += static_cast<std::size_t>(n);
    }
  }

  void draw() {
    if (!has_view_) return;
    const TerminalSize size = terminal_size();
    std::string frame = screen_.render(last_view_, blink_on_, size.columns, size.rows);
    if (frame.empty()) return;
    // Written straight to the terminal, unbuffered: the frame is out when this returns.
    out(frame);
    frame_presented(clock_.now());
  }

  void deliver(const std::vector<pc::PcKey>& keys) {
    for (const auto& k : keys) {
      // Ctrl+C asks the station to stop, as in any terminal program.
      if (!k.extended && k.code == 3) throw StopRequest{status_after_signal(SIGINT), "interrupted"};
      // A terminal sends no key-ups and marks no repeats: a held key's repeats arrive as
      // presses (its repeat interval varies too much to tell them apart reliably).
      keyboard_->push(k, clock_.now());
    }
  }

  void handle_signals() {
    // A stop is followed by its SIGCONT in the pipe once the job goes on.
    bool stopped = false;
    while (int sig = take_caught_signal()) {
      switch (answer_to(sig)) {
        case SignalAnswer::redraw: draw_whole(); break;
        case SignalAnswer::stop_job:
          stop_as_a_job();
          stopped = true;
          break;
        case SignalAnswer::resume:
          resume();
          stopped = false;
          break;
        case SignalAnswer::end_run: throw StopRequest{status_after_signal(sig), "terminated"};
      }
    }
    if (stopped) resume();  // the kernel did not stop the process after all
  }

  // The shell may have set the terminal its own way while the job was stopped: the
  // station's mode again, and the whole screen.
  void resume() {
    enter_station_mode();
    draw_whole();
  }

  // Every row again on a cleared screen.
  void draw_whole() {
    screen_.invalidate();
    out("\x1b[0m\x1b[2J");
    draw();
  }

  pc::RealClock clock_;
  KeyDecoder decoder_;
  TtyScreen screen_;
  ScreenView last_view_;
  bool has_view_ = false;
  bool blink_on_ = true;
  pc::Nanos next_blink_ = kBlinkHalfPeriod;
  RealtimePriority priority_;
  bool title_pushed_ = false;
};

}  // namespace

std::unique_ptr<Frontend> make_tty_frontend(const FrontendOptions& options, std::string& error) {
  if (options.clock && *options.clock != "real") {
    error = "the terminal front end runs on the real clock only";
    return nullptr;
  }
  auto fe = std::make_unique<TtyFrontend>();
  if (!fe->open(error)) return nullptr;
  return fe;
}

}  // namespace frontends
