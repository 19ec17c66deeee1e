// Reading and writing record files, and the directory search step.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/dos_files.h"

namespace vfs {

struct Station;

int16_t read_record(Station& s);
int16_t write_record(Station& s);
int16_t find_step(Station& s, std::string_view pattern, int16_t state, pc::FindData& data);

}  // namespace vfs
