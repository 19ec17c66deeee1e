// The headless front end: no screen, a key script instead of a keyboard, the virtual
// clock by default, and (with a dump folder) every new screen as a snapshot file and
// every event of the station in events.jsonl. Whole-program tests drive the station
// through it; its options, script syntax, delivery rules and file formats are a
// contract that tests outside the project rely on.
#pragma once

#include <memory>
#include <string>

#include "frontends/frontend.h"

namespace frontends {

std::unique_ptr<Frontend> make_headless_frontend(const FrontendOptions& options, std::string& error);

}  // namespace frontends
