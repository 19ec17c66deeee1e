// The results view's selection and browsing state.
#pragma once

#include <cstdint>

namespace vfs {

struct ResultsState {
  int16_t marked_count = 0;
  int16_t results_view = 2;
};

}  // namespace vfs
