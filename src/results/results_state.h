// The results view's selection and browsing state, and the value scale that the view
// sets for its diagrams.
#pragma once

#include <cstdint>
#include <string>

namespace vfs {

// The results screen, which start-up sets again.
inline constexpr int16_t kDefaultResultsView = 2;

// The record description drawn under the diagram since the screen was last cleared
// (width 0: none), so that another text can take its place.
struct DescriptionBox {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  std::string text;
};

struct ResultsState {
  int16_t marked_count = 0;
  int16_t results_view = kDefaultResultsView;
  float scale_low = 0.0f;
  float scale_high = 0.0f;
  DescriptionBox drawn_description;
};

}  // namespace vfs
