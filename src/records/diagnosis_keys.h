// The letter keys of the diagnosis menu: Latin capitals, Latin small letters, and the
// Cyrillic capitals and small letters that the Russian layout puts on the same keys
// (code page 866), 26 of each in the order A to Z.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace vfs {

extern const std::array<uint8_t, 104> kDiagnosisKeyTable;

// The letter (0 for A .. 25 for Z) that a key byte stands for, if it is in the table.
std::optional<int> diagnosis_letter_of(uint8_t key);

}  // namespace vfs
