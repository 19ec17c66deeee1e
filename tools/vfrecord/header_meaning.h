// What the header's codes mean, in words for `vfrecord show`: the test code as a preset
// (with its test mode and levels) or a test mode, the interval code as its two limits,
// the stimulus code as size and colour, the ring codes as rings and points per quadrant.
#pragma once

#include <string>

#include "record_fields.h"

namespace vfrecord {

std::string test_code_meaning(const RecordFields& f);
std::string interval_code_meaning(float code);
std::string stimulus_code_meaning(float code);
std::string ring_codes_meaning(int32_t outer, int32_t inner);

}  // namespace vfrecord
