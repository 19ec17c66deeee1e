#include "frontends/tty/tty_frontend.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "frontends/common/realtime.h"
#include "frontends/common/stop_signals.h"
#include "frontends/tty/key_decoder.h"
#include "frontends/tty/tty_screen.h"
#include "pc/keyboard.h"

namespace frontends {

namespace {

constexpr pc::Nanos kBlinkHalfPeriod = 267'000'000;  // the PC's ~1.9 Hz blink
constexpr pc::Nanos kEscapeGrace = 40'000'000;       // a lone Esc is known after this

termios g_saved{};
bool g_raw = false;

void restore_terminal() {
  if (!g_raw) return;
  const char leave[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
  ssize_t ignored = ::write(STDOUT_FILENO, leave, sizeof leave - 1);
  (void)ignored;
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved);
  g_raw = false;
}

class TtyFrontend final : public Frontend {
 public:
  ~TtyFrontend() override { restore_terminal(); }

  bool open(std::string& error) {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
      error = "the terminal front end needs a terminal on standard input and output";
      return false;
    }
    // SIGINT and SIGQUIT come from outside only (raw mode reads Ctrl+C as a key); every
    // one of these ends the station with the terminal restored.
    if (!catch_signals({SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH})) {
      error = "cannot set up signal handling";
      return false;
    }
    ::tcgetattr(STDIN_FILENO, &g_saved);
    termios raw = g_saved;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
    g_raw = true;
    std::atexit(restore_terminal);
    out("\x1b[?1049h\x1b[2J");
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
      if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP))) {
        char buf[256];
        ssize_t got = ::read(STDIN_FILENO, buf, sizeof buf);
        if (got <= 0) throw StopRequest{0, "terminal closed"};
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

 private:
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
    winsize ws{};
    int cols = 80, rows = 25;
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) {
      cols = ws.ws_col;
      rows = ws.ws_row;
    }
    std::string frame = screen_.render(last_view_, blink_on_, cols, rows);
    if (frame.empty()) return;
    // Written straight to the terminal, unbuffered: the frame is out when this returns.
    out(frame);
    frame_presented(clock_.now());
  }

  void deliver(const std::vector<pc::PcKey>& keys) {
    for (const auto& k : keys) {
      // Ctrl+C asks the station to stop, as in any terminal program.
      if (!k.extended && k.code == 3) throw StopRequest{0, "interrupted"};
      keyboard_->push(k, clock_.now());
    }
  }

  void handle_signals() {
    while (int sig = take_caught_signal()) {
      if (sig == SIGWINCH) {
        screen_.invalidate();
        out("\x1b[0m\x1b[2J");
        draw();
      } else {
        throw StopRequest{0, "terminated"};
      }
    }
  }

  pc::RealClock clock_;
  KeyDecoder decoder_;
  TtyScreen screen_;
  ScreenView last_view_;
  bool has_view_ = false;
  bool blink_on_ = true;
  pc::Nanos next_blink_ = kBlinkHalfPeriod;
  RealtimePriority priority_;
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
