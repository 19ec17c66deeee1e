// A small program on a real front end for the stale-key tests: waits for keys as the
// station does and reports, one line each, flushed at once, to the file named (or to the
// standard output for "-"):
//   "ready"          the screen is shown and the probe reads keys
//   "key N"          a byte read without time-out
//   "busy"           after the key s: the probe is busy (as while drawing) and does not
//                    look at the keyboard until the front end holds a key typed meanwhile
//   "waiting"        wait_key has emptied the keyboard and waits (up to a minute)
//   "wait_key N"     what that wait_key returned
//   "stop WHY"       the front end asked the program to stop
//   key_wait_probe sdl|tty REPORT
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/wait_key.h"
#include "frontends/builtin.h"
#include "frontends/common/forwarding_host.h"
#include "frontends/frontend.h"
#include "pc/pc.h"
#include "station.h"

#if VFS_HAVE_SDL
#include <SDL.h>
#include <SDL_syswm.h>
#endif

namespace {

// The front end as the station sees it, reporting when a key wait with a time-out
// begins: wait_key has emptied the keyboard by then.
class ReportingHost final : public frontends::ForwardingHost {
 public:
  ReportingHost(pc::Host& inner, FILE* report) : ForwardingHost(inner), report_(report) {}
  void key_wait_begins(int32_t timeout_units, const pc::ScreenView& screen) override {
    ForwardingHost::key_wait_begins(timeout_units, screen);
    if (timeout_units >= 0) std::fprintf(report_, "waiting\n");
  }

 private:
  FILE* report_;
};

// Blocks until `fd` has something to read, without reading it.
bool wait_readable(int fd) {
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    const int n = ::poll(&p, 1, -1);
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
}

#if VFS_HAVE_SDL
// A key typed into the window waits in SDL's event queue: looked at there without being
// taken, and waited for on the display connection that brings it.
bool wait_for_key_in_window() {
  SDL_Window* window = SDL_GetKeyboardFocus();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  const int connection = ConnectionNumber(info.info.x11.display);
  for (;;) {
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN) > 0) return true;
    if (!wait_readable(connection)) return false;
  }
}
#endif

// Busy until the front end holds a key that the probe has not read: the terminal's input,
// or the window's event queue.
bool wait_for_typed_key(const std::string& frontend) {
  if (frontend == "tty") return wait_readable(STDIN_FILENO);
#if VFS_HAVE_SDL
  if (frontend == "sdl") return wait_for_key_in_window();
#endif
  return false;
}

// About a minute in wait_key's units: long enough for any machine to type the next key.
constexpr int32_t kPatientWait = 12000;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: key_wait_probe sdl|tty REPORT\n");
    return 2;
  }
  FILE* report = std::string(argv[2]) == "-" ? stdout : std::fopen(argv[2], "w");
  if (!report) return 2;
  std::setvbuf(report, nullptr, _IOLBF, 0);
  frontends::register_builtin_frontends();
  frontends::FrontendOptions options;
  options.scale = 1;
  std::string error;
  auto fe = frontends::make_frontend(argv[1], options, error);
  if (!fe) {
    std::fprintf(stderr, "key_wait_probe: %s\n", error.c_str());
    return 3;
  }
  ReportingHost host(*fe, report);
  pc::Pc pc(host, std::filesystem::current_path());
  vfs::Station s(pc);
  int status = 0;
  try {
    pc.output_text("key wait probe");
    pc.idle_until(pc.now(), false);
    std::fprintf(report, "ready\n");
    for (;;) {
      const uint8_t b = pc.read_key();
      if (b != 's') {
        std::fprintf(report, "key %u\n", static_cast<unsigned>(b));
        continue;
      }
      std::fprintf(report, "busy\n");
      if (!wait_for_typed_key(argv[1])) {
        std::fprintf(stderr, "key_wait_probe: cannot wait for a key at the %s front end\n", argv[1]);
        status = 3;
        break;
      }
      std::fprintf(report, "wait_key %d\n", vfs::wait_key(s, kPatientWait));
    }
  } catch (const frontends::StopRequest& stop) {
    std::fprintf(report, "stop %s\n", stop.why.c_str());
    status = stop.exit_status;
  }
  pc.set_video_mode(-1);
  return pc.exiting(status);
}
