// The results display: the action that shows the current record in a graphics mode,
// and the results view reached through the ResultsTable.
#pragma once

#include <cstdint>

namespace vfs {

struct Station;

int16_t show_results(Station& s);
int16_t results_screen(Station& s);

}  // namespace vfs
