// Whether a test can start where the screen is shown. A test's stimuli are small and
// placed to the pixel: a host that shows the screen smaller than whole (a terminal of
// fewer cells than the text screen has) cannot show them, so the test is not started
// there. A pure decision on the size the host reports (pc/host.h).
#pragma once

#include <optional>
#include <string>

#include "pc/host.h"

namespace vfs {

// Nothing when a test can start (every host that shows any screen whole reports no
// size); else why not, for a person: "the terminal is 60 x 20; a test needs 80 x 25".
std::optional<std::string> why_a_test_cannot_start(const std::optional<pc::ShownSize>& shown);

}  // namespace vfs
