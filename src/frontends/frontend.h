// The front ends of the station: hosts of the virtual PC (pc/host.h) chosen by name
// from a registry, and the command-line options they share.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/host.h"

namespace frontends {

// The screen and the stop request are the PC's (pc/host.h); front ends use them by these names.
using pc::ScreenView;
using pc::StopRequest;

// A front end is a host of the PC that a person or a script drives; the registry makes
// one by name.
class Frontend : public pc::Host {};

// Options shared by the front ends (the harness options of the command line).
struct FrontendOptions {
  std::string keys_file;  // empty: no key script; "-": standard input
  std::string dump_dir;
  std::optional<std::string> clock;  // "real" or "virtual"
  int64_t epoch = 0;
  double max_time = 86400.0;
  int scale = 0;       // sdl: 0 = fit the screen
  bool aspect = true;  // sdl: 4:3 correction of 350-line modes
};

using FrontendFactory = std::function<std::unique_ptr<Frontend>(const FrontendOptions&, std::string& error)>;

// The registry by name ("sdl", "tty", "headless").
void register_frontend(const std::string& name, FrontendFactory factory);
std::unique_ptr<Frontend> make_frontend(const std::string& name, const FrontendOptions& options, std::string& error);
std::vector<std::string> frontend_names();

}  // namespace frontends
