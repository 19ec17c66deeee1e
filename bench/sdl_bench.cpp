// Window front end figures, run under an X server (scripts/bench-sdl starts a virtual
// one): the cost of turning a frame into the window's picture, the delay from a key sent
// through the X test extension to the key in the PC's keyboard buffer, how close to its
// deadline a wait ends, and the CPU that a station waiting at a guide page uses.
//
//   sdl_bench [--idle-seconds N] [--keys N]
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench_util.h"
#include "frontends/common/text_renderer.h"
#include "frontends/sdl/picture_scaler.h"
#include "frontends/sdl/sdl_frontend.h"
#include "frontends/sdl/window.h"
#include "pc/pc.h"
#include "tests/frontends/sdl/e2e/scenes.h"
#include "tests/support/no_screen.h"

namespace {

using Steady = std::chrono::steady_clock;

using bench::cpu_seconds;
using bench::percentile;

using testing_support::NoScreen;

// A page like the station's guide pages: a framed window of text, no cursor.
void draw_guide_like_page(pc::Pc& pc) {
  sdl_e2e::draw_text_scene(pc);
  auto page = pc.text_page(0);
  // Text page bytes alternate character and attribute. Index 1, 3, 5 and so on are the attributes,
  // and bit 7 is cleared in each.
  for (std::size_t i = 1; i < page.size(); i += 2) page[i] &= 0x7F;  // nothing blinks
  pc.show_cursor(false);
}

// ---- 1. the frame
void bench_frame_cost() {
  // This front end has no screen, so the first figures time only rendering and scaling.
  NoScreen fe;
  pc::Pc pc(fe, std::filesystem::current_path());
  frontends::PictureScaler scaler;
  frontends::PixelColors colors{};
  // Alpha is 0xFF so each entry is opaque, and i*0x111111 gives each entry its own grey. Only the
  // time is measured.
  for (std::size_t i = 0; i < colors.size(); ++i) colors[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x111111u);
  // The buffer is sized for the largest target, 1280x960. The 640x480 run uses only its first
  // part, because the pitch passed is width*4 bytes.
  std::vector<uint32_t> window(1280 * 960);
  frontends::IndexedPicture picture;

  for (const char* which : {"text", "graphics"}) {
    if (std::strcmp(which, "text") == 0)
      sdl_e2e::draw_text_scene(pc);
    else
      sdl_e2e::draw_graphics_scene(pc);
    frontends::ScreenView view = pc.screen();
    for (frontends::Size size : {frontends::Size{640, 480}, frontends::Size{1280, 960}}) {
      const int frames = 400;
      double render = 0;
      double scale = 0;
      for (int i = 0; i < frames; ++i) {
        auto t0 = Steady::now();
        // The blink phase alternates each frame, as it would on screen.
        frontends::render_screen(view, (i & 1) != 0, picture);
        auto t1 = Steady::now();
        scaler.scale(picture, colors, size, window.data(), size.width * 4);
        auto t2 = Steady::now();
        render += std::chrono::duration<double, std::milli>(t1 - t0).count();
        scale += std::chrono::duration<double, std::milli>(t2 - t1).count();
      }
      // Both parts are averaged over the 400 frames.
      std::printf("frame %-8s 640x350 -> %dx%d: render %.3f ms + palette and scaling %.3f ms = %.3f ms per frame\n",
                  which, size.width, size.height, render / frames, scale / frames, (render + scale) / frames);
    }
  }

  // The whole way into the window, presentation included.
  std::string error;
  // Without video, the benchmark returns after the figures already printed.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  {
    auto w = frontends::Window::open(2, true, error);
    if (!w) {
      std::printf("no window: %s\n", error.c_str());
    } else {
      // Whole frames: a palette step every frame (the brightness ramp of a trial).
      sdl_e2e::draw_graphics_scene(pc);
      const int frames = 200;
      auto t0 = Steady::now();
      for (int i = 0; i < frames; ++i) {
        // Palette entry 1 changes every frame. i % 64 keeps the red level in 0..63 and makes
        // consecutive frames differ.
        pc.remap_palette(1, pc::rgb6(i % 64, 0, 0));
        w->show(pc.screen(), true);
      }
      auto t1 = Steady::now();
      std::printf("whole frame into the window (%s, 1280x960, sent to the X server): %.3f ms per frame\n",
                  w->presentation().c_str(), std::chrono::duration<double, std::milli>(t1 - t0).count() / frames);
      // Blink frames: only the rows of the blinking cells and the cursor are sent.
      sdl_e2e::draw_text_scene(pc);
      frontends::ScreenView view = pc.screen();
      // One untimed show puts the whole text scene into the window first, so the timed loop sees
      // only blink changes.
      w->show(view, true);
      t0 = Steady::now();
      for (int i = 0; i < frames; ++i) w->show(view, (i & 1) != 0);
      t1 = Steady::now();
      std::printf("blink frame into the window (rows that changed only): %.3f ms per frame\n",
                  std::chrono::duration<double, std::milli>(t1 - t0).count() / frames);
    }
  }
  // This is paired with SDL_InitSubSystem above.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// ---- 2. waiting
void bench_idle(double seconds, bool blinking) {
  std::string error;
  frontends::FrontendOptions options;
  options.scale = 2;
  auto fe = frontends::make_sdl_frontend(options, error);
  if (!fe) {
    std::printf("no window: %s\n", error.c_str());
    return;
  }
  pc::Pc pc(*fe, std::filesystem::current_path());
  draw_guide_like_page(pc);
  if (blinking) pc.show_cursor(true);
  auto wall0 = Steady::now();
  double cpu0 = cpu_seconds();
  // The deadline is in the station's clock, in nanoseconds. late_ms below is how far now() passed
  // it after the wait.
  pc::Nanos deadline = pc.now() + static_cast<pc::Nanos>(seconds * 1e9);
  pc.idle_until(deadline, true);
  double cpu = cpu_seconds() - cpu0;
  double wall = std::chrono::duration<double>(Steady::now() - wall0).count();
  double late_ms = static_cast<double>(pc.now() - deadline) / 1e6;
  std::printf("wait %.0f s at a guide page%s: CPU %.3f s = %.3f %% of one core; woke %.3f ms after the deadline\n",
              wall, blinking ? " with the blinking cursor" : "", cpu, 100.0 * cpu / wall, late_ms);
}

// ---- 3. deadlines
void bench_deadlines(int count) {
  std::string error;
  frontends::FrontendOptions options;
  options.scale = 1;
  auto fe = frontends::make_sdl_frontend(options, error);
  if (!fe) return;
  pc::Pc pc(*fe, std::filesystem::current_path());
  draw_guide_like_page(pc);
  std::mt19937 rng(2);
  std::vector<double> late;
  for (int i = 0; i < count; ++i) {
    // The fixed seed makes every run use the same waits: 1 ms plus 0..199.999 ms.
    pc::Nanos deadline = pc.now() + 1'000'000 + static_cast<pc::Nanos>(rng() % 200'000'000);
    pc.idle_until(deadline, true);
    late.push_back(static_cast<double>(pc.now() - deadline) / 1e6);
  }
  std::printf("waits of 1..200 ms: woke after the deadline by p50 %.3f ms  p99 %.3f ms  max %.3f ms (n=%d)\n",
              percentile(late, 50), percentile(late, 99), *std::max_element(late.begin(), late.end()), count);
}

// ---- 4. key latency
Window find_window(Display* d, Window w, const char* name) {
  // Searches the X window tree depth-first from w. It returns the first window whose name equals
  // name, or 0 if none does.
  char* title = nullptr;
  if (XFetchName(d, w, &title) && title) {
    bool match = std::strcmp(title, name) == 0;
    XFree(title);
    if (match) return w;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int n = 0;
  Window found = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &n)) {
    // !found stops the search at the first match.
    for (unsigned int i = 0; i < n && !found; ++i) found = find_window(d, children[i], name);
    if (children) XFree(children);
  }
  return found;
}

void bench_key_latency(int count) {
  std::string error;
  frontends::FrontendOptions options;
  options.scale = 1;
  auto fe = frontends::make_sdl_frontend(options, error);
  if (!fe) {
    std::printf("no window: %s\n", error.c_str());
    return;
  }
  // This reference cast throws std::bad_cast unless the front end runs on a RealClock. The clock's
  // start() is the base for the send stamps below.
  auto& clock = dynamic_cast<pc::RealClock&>(fe->clock());
  pc::Pc pc(*fe, std::filesystem::current_path());
  draw_guide_like_page(pc);
  pc.idle_until(pc.now() + 200'000'000, false);  // the window is up and drawn

  Display* d = XOpenDisplay(nullptr);
  if (!d) return;
  Window w = find_window(d, DefaultRootWindow(d), "vfstation");
  if (!w) {
    std::printf("window not found\n");
    return;
  }
  // The station window gets the input focus so the keys sent through XTest reach it.
  XSetInputFocus(d, w, RevertToParent, CurrentTime);
  XSync(d, False);
  const KeyCode letter = XKeysymToKeycode(d, XK_a);
  const KeyCode f10 = XKeysymToKeycode(d, XK_F10);

  std::mutex m;
  std::condition_variable cv;
  // This is a handshake. taken starts true, so the first key goes at once. After that the sender
  // waits until the main loop has taken the previous key, so only one key is in flight, and
  // latency i pairs with sent[i].
  bool taken = true;
  std::vector<pc::Nanos> sent(static_cast<std::size_t>(count));
  std::atomic<bool> done{false};
  std::thread sender([&] {
    std::mt19937 rng(1);
    for (int i = 0; i < count; ++i) {
      {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return taken; });
        taken = false;
      }
      // A human pace, so that each key finds the station asleep in its wait.
      std::this_thread::sleep_for(std::chrono::milliseconds(5 + rng() % 15));
      KeyCode k = (i % 2) ? f10 : letter;
      // The send stamp is nanoseconds since clock.start(), taken just before the fake key events,
      // so it can be subtracted from the keyboard stamp.
      sent[static_cast<std::size_t>(i)] =
          std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now() - clock.start()).count();
      XTestFakeKeyEvent(d, k, True, 0);
      XTestFakeKeyEvent(d, k, False, 0);
      XFlush(d);
    }
    done = true;
  });

  std::vector<double> all, text, keydown;
  for (int i = 0; i < count; ++i) {
    // The wait allows up to 5 s. If no key is waiting afterwards, the rest of the run is
    // abandoned.
    pc.idle_until(pc.now() + 5'000'000'000, true);
    if (!pc.key_waiting()) {
      std::printf("key %d did not arrive\n", i);
      break;
    }
    const pc::Nanos stamp = pc.keyboard().take_stamped()->stamp;  // F10 whole: its 0 and scan code
    double ms = static_cast<double>(stamp - sent[static_cast<std::size_t>(i)]) / 1e6;
    all.push_back(ms);
    (i % 2 ? keydown : text).push_back(ms);
    {
      std::lock_guard lock(m);
      taken = true;
    }
    cv.notify_one();
  }
  {
    // One more release before the join. In a full run the sender has already left its loop after
    // its last key.
    std::lock_guard lock(m);
    taken = true;
  }
  cv.notify_one();
  sender.join();
  XCloseDisplay(d);
  auto line = [](const char* what, const std::vector<double>& v) {
    // An empty list prints a max of 0 instead of dereferencing an empty range.
    std::printf("key latency %-22s n=%3zu  p50 %.3f ms  p99 %.3f ms  max %.3f ms\n", what, v.size(), percentile(v, 50),
                percentile(v, 99), v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()));
  };
  line("(all)", all);
  line("(a, by text input)", text);
  line("(F10, by key-down)", keydown);
}

}  // namespace

int main(int argc, char** argv) {
  double idle_seconds = 30;
  int keys = 200;
  // A flag without a following value keeps its default, and unknown arguments are ignored.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--idle-seconds") == 0 && i + 1 < argc) idle_seconds = std::atof(argv[++i]);
    if (std::strcmp(argv[i], "--keys") == 0 && i + 1 < argc) keys = std::atoi(argv[++i]);
  }
  // Line buffering makes each figure appear as soon as it is printed, even when stdout is a pipe.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  bench_frame_cost();
  bench_key_latency(keys);
  bench_deadlines(100);
  // The idle figures come last, first without and then with the blinking cursor, each on a fresh
  // window front end.
  bench_idle(idle_seconds, false);
  bench_idle(idle_seconds, true);
  return 0;
}
