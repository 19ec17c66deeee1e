// The diagnosis menu of sample record groups.
#pragma once

#include <cstdint>

namespace vfs {

struct Station;

int16_t diagnosis_menu(Station& s);

}  // namespace vfs
