// The results display: the action that shows the current record in a graphics mode,
// and the results view reached through the ResultsTable.
#pragma once

#include <cstdint>
#include <optional>

#include "results/results_choice.h"

namespace vfs {

struct Station;

int16_t show_results(Station& s);
int16_t results_screen(Station& s);

// What a tool may impose on the view in place of the station's choice.
struct ResultsViewOverride {
  std::optional<ResultsDiagram> diagram;
  std::optional<float> scale_low;
  std::optional<float> scale_high;
};

// The picture the results view shows at its first key wait, drawn on the graphics mode
// and diagram palette that show_results sets up, without waiting: for tools that draw a
// record as the station shows it. Returns 1 (drawing nothing) for an empty record.
int16_t draw_results_view(Station& s, const ResultsViewOverride& override = {});

}  // namespace vfs
