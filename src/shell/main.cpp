// The station program's entry: options, the front end, start-up, the guided flow (or the
// operator console) until the user ends it, and shutdown.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frontends/builtin.h"
#include "frontends/common/shown_text.h"
#include "frontends/frontend.h"
#include "instrument/operator_console.h"
#include "pc/pc.h"
#include "shell/options.h"
#include "shell/startup.h"
#include "station.h"
#include "ui/guided_flow.h"

#ifndef VFS_VERSION
#define VFS_VERSION "0"
#endif

namespace {

int run_station(vfs::Station& s) {
  int status = 0;
  try {
    if (vfs::start_up(s) != 0) {
      // The message is on the station's screen; say it where the operator looks, too.
      std::fprintf(stderr, "%s\n", s.shell.startup_failure);
      status = 1;
    } else {
      if (s.instrument.operator_mode) {
        vfs::run_operator_console(s);
      } else {
        while (vfs::run_guided_flow(s) != -1) {
        }
      }
      status = vfs::shut_down(s);
    }
  } catch (const pc::StopRequest& stop) {
    try {
      vfs::shut_down(s);
    } catch (const pc::StopRequest&) {
    }
    status = stop.exit_status;
  }
  return s.pc.exiting(status);
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit makes a write fail (EFBIG) instead of killing the station, so a
  // save that hits it is an ordinary failed save.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  frontends::register_builtin_frontends();
  auto options = vfs::parse_options(args, frontends::frontend_names(), error);
  if (!options) {
    std::fprintf(stderr, "vfstation: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(vfs::usage_text().c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("vfstation %s\n", VFS_VERSION);
    return 0;
  }
  // Files named on the command line are relative to where the program was started.
  auto& fo = options->frontend_options;
  std::error_code ec;
  if (!fo.keys_file.empty() && fo.keys_file != "-") fo.keys_file = std::filesystem::absolute(fo.keys_file, ec).string();
  if (!fo.dump_dir.empty()) fo.dump_dir = std::filesystem::absolute(fo.dump_dir, ec).string();
  for (auto& drive : options->drives) drive.second = std::filesystem::absolute(drive.second, ec).string();
  if (options->dir && ::chdir(options->dir->c_str()) != 0) {
    std::fprintf(stderr, "vfstation: cannot enter directory '%s'\n", frontends::shown_text(*options->dir, 200).c_str());
    return 2;
  }

  std::unique_ptr<frontends::Frontend> fe;
  std::string frontend_name;
  if (options->frontend) {
    frontend_name = *options->frontend;
    fe = frontends::make_frontend(frontend_name, options->frontend_options, error);
  } else {
    // The window when a display answers, else the terminal.
    for (const std::string& name : frontends::default_frontend_names()) {
      fe = frontends::make_frontend(name, options->frontend_options, error);
      frontend_name = name;
      if (fe) break;
    }
    if (!fe) error = "no display for a window and no terminal (" + error + "); run it with --frontend headless";
  }
  if (!fe) {
    std::fprintf(stderr, "vfstation: %s\n", error.c_str());
    return 2;
  }

  pc::Pc pc(*fe, std::filesystem::current_path());
  for (const auto& [letter, path] : options->drives) pc.dos().map_drive(letter, path);
  vfs::Station station(pc);
  station.instrument.operator_mode = options->operator_mode;
  station.instrument.presentations = static_cast<int16_t>(options->presentations);
  station.instrument.program_version = VFS_VERSION;
  station.instrument.frontend_name = frontend_name;
  return run_station(station);
}
