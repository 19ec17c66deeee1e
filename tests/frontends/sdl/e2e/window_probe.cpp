// A small program on the window front end for the window tests: shows one of the test
// screens, prints every key byte that reaches the PC's keyboard, and ends as the station
// does when the window asks it to stop. Output, one line each, flushed at once:
//   "ready SCENE"   the screen is drawn and the probe waits for keys
//   "key N"         a byte read from the keyboard (an extended key gives 0 and its scan code)
//   "palette"       after the key p in the graphics scene: the palette step is made
//   "stop WHY"      the window asked the program to stop
//   "shutdown"      shutdown is done; the exit status follows
// The key b rings the bell; the key s rings it and stops the probe (SIGSTOP) at once,
// before any wait, so that what the bell shows stays until the test continues it.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "frontends/frontend.h"
#include "frontends/sdl/sdl_frontend.h"
#include "pc/pc.h"
#include "tests/frontends/sdl/e2e/scenes.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: sdl_window_probe text|graphics [--scale N] [--no-aspect]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc < 2) return usage();
  std::string scene = argv[1];
  if (scene != "text" && scene != "graphics") return usage();
  frontends::FrontendOptions options;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc)
      options.scale = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--no-aspect") == 0)
      options.aspect = false;
    else
      return usage();
  }

  std::string error;
  auto fe = frontends::make_sdl_frontend(options, error);
  if (!fe) {
    std::fprintf(stderr, "sdl_window_probe: %s\n", error.c_str());
    return 3;
  }
  pc::Pc pc(*fe, std::filesystem::current_path());

  int status = 0;
  try {
    if (scene == "text")
      sdl_e2e::draw_text_scene(pc);
    else
      sdl_e2e::draw_graphics_scene(pc);
    std::printf("ready %s\n", scene.c_str());
    for (;;) {
      uint8_t b = pc.read_key();
      std::printf("key %u\n", static_cast<unsigned>(b));
      if (b == 'p' && scene == "graphics") {
        sdl_e2e::change_graphics_palette(pc);
        std::printf("palette\n");
      }
      if (b == 'b') pc.console_write("\a");
      if (b == 's') {
        pc.console_write("\a");
        std::raise(SIGSTOP);
      }
    }
  } catch (const frontends::StopRequest& stop) {
    std::printf("stop %s\n", stop.why.c_str());
    status = stop.exit_status;
  }
  // What the station's shutdown does to the screen.
  pc.set_video_mode(-1);
  std::printf("shutdown\n");
  return pc.exiting(status);
}
