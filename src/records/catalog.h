// The catalog display of record files.
#pragma once

#include <cstdint>
#include <string>

namespace vfs {

struct Station;

int16_t open_catalog(Station& s);

}  // namespace vfs
