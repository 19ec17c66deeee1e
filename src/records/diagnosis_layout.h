// Where the description lines lie in the DiagnosisTexts (slot 2 of the record store):
// the numbers that both loaders of the lines (start-up's and the diagnosis menu's
// group reload) and the readers of the lines share.
#pragma once

#include <cstddef>

#include "records/record_slot.h"

namespace vfs {

// Lines start 56 bytes apart.
inline constexpr std::size_t kDiagnosisLineBytes = 56;
// The bytes of the slot that the texts may fill (the last two stay out of reach).
inline constexpr std::size_t kDiagnosisTextBytes = 2046;
// The first line that would start outside the slot.
inline constexpr int kDiagnosisLineLimit = 37;

static_assert(static_cast<std::size_t>(kDiagnosisLineLimit - 1) * kDiagnosisLineBytes < kSlotBytes);
static_assert(static_cast<std::size_t>(kDiagnosisLineLimit) * kDiagnosisLineBytes >= kSlotBytes);

}  // namespace vfs
