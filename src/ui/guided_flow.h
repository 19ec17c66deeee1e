// The guided examination flow: the station's main loop.
#pragma once

#include <cstdint>

namespace vfs {

struct Station;

// Returns -1 when the user ends the flow; it returns nothing else.
int16_t run_guided_flow(Station& s);

}  // namespace vfs
