// Timing figures of the station (not a test), run by scripts/bench-timing under a virtual
// X server:
//   reaction   reaction trials in the window; keys sent through the X test extension at
//              random delays (100..1400 ms) after the stimulus frame was presented; the
//              error of the measured reaction time (before rounding) against the true
//              delay, with the onset taken at the presentation (as the trials do) and, for
//              comparison, at the drawing; and stale keys (sent during the interval and
//              during the drawing) that a trial took as its response
//   waits      wait_key time-outs of one tick in the window, at the priority of a test:
//              lateness after the tick deadline, in microseconds, one per line on stdout
//   waits-headless  the same with the headless front end on the real clock
//   ramp       ramp trials in the window: lateness of each step's presented frame after
//              its deadline
//
//   timing_bench reaction [keys] | waits [count] | waits-headless [count] | ramp [trials]
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/wait_key.h"
#include "bench_util.h"
#include "frontends/common/forwarding_host.h"
#include "frontends/common/realtime.h"
#include "frontends/headless/headless_frontend.h"
#include "frontends/sdl/sdl_frontend.h"
#include "headless_timeouts.h"
#include "pc/pc.h"
#include "station.h"
#include "stimulus/trials.h"

namespace {

using bench::percentile;
constexpr pc::Nanos kMs = 1'000'000;

void print_line(const char* what, const std::vector<double>& v) {
  std::printf("%-44s n=%3zu  median %7.3f ms  p99 %7.3f ms  max %7.3f ms\n", what, v.size(), percentile(v, 50),
              percentile(v, 99), v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()));
}

// Keys sent through the X test extension at given moments of the station's clock.
class KeySender {
 public:
  explicit KeySender(const pc::RealClock& clock) : clock_(clock), display_(XOpenDisplay(nullptr)) {
    if (display_) thread_ = std::thread([this] { run(); });
  }
  ~KeySender() {
    {
      std::lock_guard lock(m_);
      done_ = true;
    }
    cv_.notify_one();
    if (thread_.joinable()) thread_.join();
    if (display_) XCloseDisplay(display_);
  }
  // Sends `keysym` at `at`; its send time comes back through `sent`.
  void send(pc::Nanos at, KeySym keysym, pc::Nanos* sent = nullptr) {
    {
      std::lock_guard lock(m_);
      queue_.push_back({at, keysym, sent});
    }
    cv_.notify_one();
  }
  bool ok() const { return display_ != nullptr; }

 private:
  struct Item {
    pc::Nanos at;
    KeySym keysym;
    pc::Nanos* sent;
  };
  void run() {
    for (;;) {
      Item item{};
      {
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return done_ || !queue_.empty(); });
        if (done_) break;
        item = queue_.front();
        queue_.pop_front();
      }
      frontends::sleep_until(clock_, item.at);
      const KeyCode code = XKeysymToKeycode(display_, item.keysym);
      const pc::Nanos t = clock_.now();
      XTestFakeKeyEvent(display_, code, True, 0);
      XTestFakeKeyEvent(display_, code, False, 0);
      XFlush(display_);
      if (item.sent) {
        std::lock_guard lock(m_);
        *item.sent = t;
      }
    }
  }

  const pc::RealClock& clock_;
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<Item> queue_;
  bool done_ = false;
  Display* display_ = nullptr;
  std::thread thread_;
};

// The window as the station sees it, handing the stamp of each frame it presents to
// `on_frame` as soon as the call that presented it returns. The stimulus frame of a
// reaction trial is presented by the call that offers it (the frame before is long past),
// so its stamp arrives while the trial's key wait is still ahead.
class FrameWatch final : public frontends::ForwardingHost {
 public:
  using ForwardingHost::ForwardingHost;
  std::function<void(pc::Nanos)> on_frame;

 protected:
  void frame_relayed(pc::Nanos at) override {
    ForwardingHost::frame_relayed(at);
    if (on_frame) on_frame(at);
  }
};

struct WindowStation {
  std::unique_ptr<frontends::Frontend> fe;
  std::unique_ptr<FrameWatch> frames;
  std::unique_ptr<pc::Pc> pc;
  std::unique_ptr<vfs::Station> s;
  pc::RealClock* clock = nullptr;
};

WindowStation open_window_station() {
  WindowStation w;
  std::string error;
  frontends::FrontendOptions options;
  options.scale = 2;
  w.fe = frontends::make_sdl_frontend(options, error);
  if (!w.fe) {
    std::fprintf(stderr, "no window: %s\n", error.c_str());
    std::exit(1);
  }
  w.clock = &dynamic_cast<pc::RealClock&>(w.fe->clock());
  w.frames = std::make_unique<FrameWatch>(*w.fe);
  w.pc = std::make_unique<pc::Pc>(*w.frames, std::filesystem::current_path());
  w.s = std::make_unique<vfs::Station>(*w.pc);
  w.pc->set_video_mode(16);
  vfs::Station& s = *w.s;
  s.config.test_settings.random_positions = 0;
  s.config.test_settings.stimulus_size_mm = 20;
  s.config.test_settings.element_colors[0] = 0x0F;  // white on black
  s.pc.remap_all_palette(s.config.test_palette);
  s.pc.idle_until(s.pc.now() + 300 * kMs, false);  // the window is up and drawn
  return w;
}

void clear(vfs::Station& s) {
  s.pc.set_color(0);
  s.pc.draw_rectangle(true, 0, 0, 640, 350);
}

int bench_reaction(int keys) {
  WindowStation w = open_window_station();
  vfs::Station& s = *w.s;
  KeySender sender(*w.clock);
  if (!sender.ok()) return 1;
  std::mutex m;
  std::optional<pc::Nanos> onset_seen;
  bool armed = false;
  std::mt19937 rng(7);
  std::vector<pc::Nanos> delays(static_cast<std::size_t>(keys));
  std::vector<pc::Nanos> sent(static_cast<std::size_t>(keys));
  // The key of a trial is sent at its delay after the frame that shows the stimulus.
  int trial = 0;
  w.frames->on_frame = [&](pc::Nanos at) {
    std::lock_guard lock(m);
    if (!armed) return;
    armed = false;
    onset_seen = at;
    sender.send(at + delays[static_cast<std::size_t>(trial)], XK_a, &sent[static_cast<std::size_t>(trial)]);
  };
  const pc::TimingCritical timing(s.pc.host());
  std::vector<double> error_presented, error_drawn;
  int stale = 0;
  int missed = 0;
  for (trial = 0; trial < keys; ++trial) {
    delays[static_cast<std::size_t>(trial)] = (100 + static_cast<pc::Nanos>(rng() % 1301)) * kMs;
    // The interval, with a stale key in it.
    clear(s);
    sender.send(s.pc.now() + 40 * kMs, XK_x);
    s.pc.idle_until(s.pc.now() + 150 * kMs, false);
    // The drawing, with a stale key in it (the sleep stands for the drawing's work).
    sender.send(s.pc.now(), XK_x);
    frontends::sleep_until(*w.clock, s.pc.now() + 20 * kMs);
    {
      std::lock_guard lock(m);
      armed = true;
      onset_seen.reset();
    }
    const pc::Nanos drawn = s.pc.now();
    const vfs::TrialOutcome t = vfs::reaction_trial(s);
    std::lock_guard lock(m);
    const pc::Nanos key_sent = sent[static_cast<std::size_t>(trial)];
    if (!t.response_stamp() || !t.onset_presented || !onset_seen || key_sent == 0) {
      ++missed;
      continue;
    }
    if (*t.response_stamp() < key_sent) {
      ++stale;
      continue;
    }
    const pc::Nanos true_delay = key_sent - *onset_seen;
    error_presented.push_back(static_cast<double>(*t.response_stamp() - *t.onset_presented - true_delay) / 1e6);
    error_drawn.push_back(static_cast<double>(*t.response_stamp() - drawn - true_delay) / 1e6);
  }
  print_line("reaction error, onset at presentation", error_presented);
  print_line("reaction error, onset at drawing (old)", error_drawn);
  std::printf("stale keys taken as responses: %d of %d trials (2 stale keys each); trials without a response: %d\n",
              stale, keys, missed);
  return 0;
}

// One-tick time-outs of wait_key at a test's priority, in the window or headless.
int bench_waits(int count, bool window) {
  std::unique_ptr<frontends::Frontend> headless;
  std::optional<WindowStation> w;
  std::unique_ptr<pc::Pc> headless_pc;
  std::unique_ptr<vfs::Station> headless_station;
  if (window) {
    w = open_window_station();
  } else {
    std::string error;
    headless = bench::headless_with_timeouts(count + 1, error);
    if (!headless) return 1;
    headless_pc = std::make_unique<pc::Pc>(*headless, "/tmp");
    headless_station = std::make_unique<vfs::Station>(*headless_pc);
  }
  vfs::Station& s = window ? *w->s : *headless_station;
  const pc::TimingCritical timing(s.pc.host());
  for (int i = 0; i < count; ++i) {
    vfs::wait_key(s, 11);  // one tick
    std::printf("%lld\n", static_cast<long long>((s.pc.now() - s.pc.key_wait_deadline()) / 1000));
  }
  return 0;
}

int bench_ramp(int trials) {
  WindowStation w = open_window_station();
  vfs::Station& s = *w.s;
  s.config.test_settings.element_colors[0] = 0x08;  // a ramp entry on black
  s.config.params[2] = 10;
  s.config.params[3] = 63;
  const pc::TimingCritical timing(s.pc.host());
  std::vector<double> late;
  for (int i = 0; i < trials; ++i) {
    clear(s);
    for (const vfs::RampStepTiming& step : vfs::ramp_trial(s).ramp_steps)
      if (step.presented) late.push_back(static_cast<double>(*step.presented - step.due) / 1e6);
  }
  print_line("ramp step frame presented after its deadline", late);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const std::string what = argc > 1 ? argv[1] : "";
  const int n = argc > 2 ? std::atoi(argv[2]) : 0;
  if (what == "reaction") return bench_reaction(n > 0 ? n : 200);
  if (what == "waits") return bench_waits(n > 0 ? n : 200, true);
  if (what == "waits-headless") return bench_waits(n > 0 ? n : 200, false);
  if (what == "ramp") return bench_ramp(n > 0 ? n : 2);
  std::fprintf(stderr,
               "usage: timing_bench reaction [keys] | waits [count] | waits-headless [count] | ramp [trials]\n");
  return 2;
}
