// A small program on a real front end for the stale-key tests: waits for keys as the
// station does and reports, one line each, flushed at once, to the file named (or to the
// standard output for "-"):
//   "ready"          the screen is shown and the probe reads keys
//   "key N"          a byte read without time-out
//   "busy"           after the key s: the probe is busy (as while drawing) for 1.5 s
//   "waiting"        the busy time is over and wait_key(600) begins
//   "wait_key N"     what that wait_key returned
//   "stop WHY"       the front end asked the program to stop
//   key_wait_probe sdl|tty REPORT
#include <time.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/wait_key.h"
#include "frontends/builtin.h"
#include "frontends/frontend.h"
#include "pc/pc.h"
#include "station.h"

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
  pc::Pc pc(*fe, std::filesystem::current_path());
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
      // Busy without looking at the keyboard, as the station is while it draws.
      const timespec busy{1, 500'000'000};
      nanosleep(&busy, nullptr);
      std::fprintf(report, "waiting\n");
      std::fprintf(report, "wait_key %d\n", vfs::wait_key(s, 600));
    }
  } catch (const frontends::StopRequest& stop) {
    std::fprintf(report, "stop %s\n", stop.why.c_str());
    status = stop.exit_status;
  }
  pc.set_video_mode(-1);
  return pc.exiting(status);
}
