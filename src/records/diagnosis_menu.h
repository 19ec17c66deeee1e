// The diagnosis menu of sample record groups: a group chosen, its first record is read
// and its results shown.
#pragma once

#include <cstdint>

namespace vfs {

struct Station;

// What follows the results: the tour's screen with F10 marked until a key (or a
// while), or nothing, back to the caller at once (the operator console redraws its own).
enum class AfterSampleResults { closing_pause, back_to_caller };

int16_t diagnosis_menu(Station& s);
int16_t diagnosis_menu(Station& s, AfterSampleResults after);

}  // namespace vfs
