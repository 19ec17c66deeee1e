// The catalog display of record files. The Picture window shows and edits the first 40
// characters of the mask only (the field keeps the window's frame); characters behind
// them stay part of the mask, unseen and unchanged by editing.
#pragma once

#include <cstdint>
#include <string>

namespace vfs {

struct Station;

int16_t open_catalog(Station& s);

}  // namespace vfs
