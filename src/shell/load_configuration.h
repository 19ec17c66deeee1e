// Shared defaults, the configuration files and the dispatch tables.
#pragma once

#include <cstdint>

namespace vfs {

struct Station;

int16_t load_configuration(Station& s);

}  // namespace vfs
