// The record store (three slots: 0 the current record, 2 the diagnosis texts), the
// record file names and the catalog's title mode.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/diagnosis_layout.h"
#include "records/field_editing.h"
#include "records/record_slot.h"

namespace vfs {

inline constexpr std::size_t kFilePictureBytes = 80;
inline constexpr std::size_t kRecordPathBytes = 80;
inline constexpr std::size_t kRecordFileNameBytes = 13;
// The file picture that start-up sets.
inline constexpr std::string_view kDefaultFilePicture = "c:\\dv40\\tarn\\mirt_kso\\*.op?";

// A zero-terminated text in a fixed buffer, as the station stores its names.
template <std::size_t N>
struct FixedText {
  std::array<char, N> chars{};

  std::string_view view() const {
    std::size_t n = 0;
    while (n < N && chars[n] != 0) ++n;
    return std::string_view(chars.data(), n);
  }
  // Copies what fits and always keeps a terminator.
  void assign(std::string_view s) {
    chars.fill(0);
    for (std::size_t i = 0; i < s.size() && i + 1 < N; ++i) chars[i] = s[i];
  }
};

// How the catalog was left: the key that closed it (KEY_ESC as well when the operator
// gave up editing) and the name in its File field then, alone and in the mask's folder;
// an operator's read or write takes that file.
struct CatalogChoice {
  int16_t closing_key = 0;
  FixedText<kRecordFileNameBytes> file;
  FixedText<kRecordPathBytes> path;
};

struct RecordsState {
  std::array<RecordSlot, 3> store{};  // RecordStore
  int16_t current_slot = 0;
  FixedText<kFilePictureBytes> file_picture;
  FixedText<kRecordPathBytes> record_path;
  FixedText<kRecordFileNameBytes> record_file_name;
  int16_t catalog_mode = 0;
  CatalogChoice catalog_choice;
  FieldEditing field_editing = FieldEditing::overwrite;  // the catalog's mask and name fields

  RecordSlot& current_record() { return store[static_cast<std::size_t>(current_slot) % store.size()]; }
  const RecordSlot& current_record() const { return store[static_cast<std::size_t>(current_slot) % store.size()]; }
  // DiagnosisTexts: lines of 56 characters in slot 2.
  RecordSlot& diagnosis_texts() { return store[2]; }
};

}  // namespace vfs
