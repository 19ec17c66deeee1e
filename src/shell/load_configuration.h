// Shared defaults, the configuration files and the dispatch tables.
#pragma once

#include <cstdint>

namespace vfs {

struct Station;

int16_t load_configuration(Station& s);

// The three dispatch tables as start-up fills them (load_configuration does this too).
void fill_dispatch_tables(Station& s);

}  // namespace vfs
