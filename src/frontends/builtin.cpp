/*
 * Fills the front-end registry with the front ends compiled in and picks which to try when none is
 * named; headless is registered but never chosen by default.
 */
#include "frontends/builtin.h"

#include <algorithm>
#include <cstdlib>

#include "frontends/frontend.h"
#include "frontends/headless/headless_frontend.h"
#include "frontends/tty/tty_frontend.h"
#if defined(VFS_HAVE_SDL) && __has_include("frontends/sdl/sdl_frontend.h")
#define VFS_SDL_READY 1
#include "frontends/sdl/sdl_frontend.h"
#endif

namespace frontends {

void register_builtin_frontends() {
  register_frontend("headless", make_headless_frontend);
  register_frontend("tty", make_tty_frontend);
#ifdef VFS_SDL_READY
  register_frontend("sdl", make_sdl_frontend);
#endif
}

std::vector<std::string> default_frontend_names() {
  auto names = frontend_names();
  auto has = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // An empty DISPLAY or WAYLAND_DISPLAY counts as unset, so sdl comes first only when a graphical
  // session is advertised and sdl was registered; tty follows if it was registered.
  bool have_display = (display && *display) || (wayland && *wayland);
  std::vector<std::string> order;
  if (have_display && has("sdl")) order.push_back("sdl");
  if (has("tty")) order.push_back("tty");
  return order;
}

}  // namespace frontends
