// The results view's selection and browsing state, and the value scale that the view
// sets for its diagrams.
#pragma once

#include <cstdint>

namespace vfs {

// The results screen, which start-up sets again.
inline constexpr int16_t kDefaultResultsView = 2;

struct ResultsState {
  int16_t marked_count = 0;
  int16_t results_view = kDefaultResultsView;
  float scale_low = 0.0f;
  float scale_high = 0.0f;
};

}  // namespace vfs
