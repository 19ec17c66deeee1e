#include "records/diagnosis_keys.h"

namespace vfs {

// clang-format off
const std::array<uint8_t, 104> kDiagnosisKeyTable = {
    // A .. Z
    'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M',
    'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z',
    'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm',
    'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z',
    // Ф И С В У А П Р Ш О Л Д Ь / Т Щ З Й К Ы Е Г М Ц Ч Н Я
    148, 136, 145, 130, 147, 128, 143, 144, 152, 142, 139, 132, 156,
    146, 153, 135, 137, 138, 155, 133, 131, 140, 150, 151, 141, 159,
    // ф и с в у а п р ш о л д ь / т щ з й к ы е г м ц ч н я
    228, 168, 225, 162, 227, 160, 175, 224, 232, 174, 171, 164, 236,
    226, 233, 167, 169, 170, 235, 165, 163, 172, 230, 231, 173, 239,
};
// clang-format on

std::optional<int> diagnosis_letter_of(uint8_t key) {
  for (std::size_t i = 0; i < kDiagnosisKeyTable.size(); ++i)
    if (kDiagnosisKeyTable[i] == key) return static_cast<int>(i % 26);
  return std::nullopt;
}

}  // namespace vfs
