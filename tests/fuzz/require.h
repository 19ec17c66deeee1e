// The fuzz targets' check: a property that fails aborts the run, which the fuzzer
// reports with the input that broke it.
#pragma once

#include <cstdlib>

namespace fuzzing {

inline void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace fuzzing
