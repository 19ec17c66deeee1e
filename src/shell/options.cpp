#include "shell/options.h"

#include <cmath>
#include <cstdlib>

namespace vfs {

namespace {

bool parse_number(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

}  // namespace

std::string usage_text() {
  return "usage: vfstation [--frontend sdl|tty|headless] [--dir DIR] [--keys FILE|-] [--dump DIR]\n"
         "                 [--clock real|virtual] [--epoch SECONDS] [--max-time SECONDS]\n"
         "                 [--drive L=PATH] [--scale N] [--no-aspect] [--help] [--version]\n"
         "\n"
         "Runs the examination station in the current directory (or DIR).\n"
         "  --frontend NAME   sdl (a window), tty (the terminal) or headless (no screen);\n"
         "                    default: sdl with a display, else tty\n"
         "  --dir DIR         run in DIR, the station directory\n"
         "  --keys FILE       key script for the headless front end ('-': standard input)\n"
         "  --dump DIR        write every new screen and events.jsonl into DIR\n"
         "  --clock KIND      real or virtual time (virtual is the headless default)\n"
         "  --epoch SECONDS   calendar time at start on the virtual clock (default 0)\n"
         "  --max-time SECS   end a run whose virtual time passes this with status 2\n"
         "  --drive L=PATH    map DOS drive L to a host directory (default: every drive is /)\n"
         "  --scale N         integer window scale (sdl; default: fit the screen)\n"
         "  --no-aspect       show 350-line modes without 4:3 correction (sdl)\n";
}

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--frontend") {
      if (!value(v)) return std::nullopt;
      if (v != "sdl" && v != "tty" && v != "headless") {
        error = "unknown front end '" + v + "' (sdl, tty or headless)";
        return std::nullopt;
      }
      o.frontend = v;
    } else if (a == "--dir") {
      if (!value(v)) return std::nullopt;
      o.dir = v;
    } else if (a == "--keys") {
      if (!value(v)) return std::nullopt;
      o.frontend_options.keys_file = v;
    } else if (a == "--dump") {
      if (!value(v)) return std::nullopt;
      o.frontend_options.dump_dir = v;
    } else if (a == "--clock") {
      if (!value(v)) return std::nullopt;
      if (v != "real" && v != "virtual") {
        error = "--clock takes real or virtual";
        return std::nullopt;
      }
      o.frontend_options.clock = v;
    } else if (a == "--epoch") {
      if (!value(v)) return std::nullopt;
      double d = 0;
      if (!parse_number(v, d) || d < 0) {
        error = "--epoch takes a number of seconds";
        return std::nullopt;
      }
      o.frontend_options.epoch = static_cast<int64_t>(d);
    } else if (a == "--max-time") {
      if (!value(v)) return std::nullopt;
      double d = 0;
      if (!parse_number(v, d) || d <= 0) {
        error = "--max-time takes a positive number of seconds";
        return std::nullopt;
      }
      o.frontend_options.max_time = d;
    } else if (a == "--drive") {
      if (!value(v)) return std::nullopt;
      if (v.size() < 3 || v[1] != '=' || !std::isalpha(static_cast<unsigned char>(v[0]))) {
        error = "--drive takes L=PATH";
        return std::nullopt;
      }
      o.drives.emplace_back(v[0], v.substr(2));
    } else if (a == "--scale") {
      if (!value(v)) return std::nullopt;
      double d = 0;
      if (!parse_number(v, d) || d < 1 || d > 16 || d != std::floor(d)) {
        error = "--scale takes a whole number from 1 to 16";
        return std::nullopt;
      }
      o.frontend_options.scale = static_cast<int>(d);
    } else if (a == "--no-aspect") {
      o.frontend_options.aspect = false;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace vfs
