// The operator console's status line as a run left it: row 23 (inside the frame) of the
// last text snapshot that shows the console, known by its keys row.
#pragma once

#include <string>

#include "support/run_station.h"

namespace testing_support {

std::string last_console_status(const StationRun& r);

}  // namespace testing_support
