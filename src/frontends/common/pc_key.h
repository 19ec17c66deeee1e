// A key as the PC's keyboard delivers it: an ordinary key is its byte; an extended key
// is 0 followed by its scan code.
#pragma once

#include <cstdint>

namespace frontends {

struct PcKey {
  uint8_t code = 0;
  bool extended = false;
  bool operator==(const PcKey&) const = default;
};

}  // namespace frontends
