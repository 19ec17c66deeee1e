// The window front end: the PC's screen in a real window (SDL2), keys from the keyboard,
// the bell through the sound device, on the real clock.
#pragma once

#include <memory>
#include <string>

#include "frontends/frontend.h"

namespace frontends {

std::unique_ptr<Frontend> make_sdl_frontend(const FrontendOptions& options, std::string& error);

}  // namespace frontends
