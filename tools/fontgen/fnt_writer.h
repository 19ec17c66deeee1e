// Writes faces as FNT resources and wraps them in the NE container of a .FON file, in
// the layout that pc::read_fon reads (see src/pc/fon.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/fon.h"

namespace fontgen {

// Family nibbles of the pitch-and-family byte.
enum class Family : uint8_t { dont_care = 0x00, roman = 0x10, swiss = 0x20, modern = 0x30, script = 0x40 };

struct FntOptions {
  std::string copyright;  // up to 59 characters are kept
  Family family = Family::dont_care;
  bool force_v3 = false;  // 3.0 even when 16-bit offsets would do
};

// One FNT: version 2.0 unless an offset needs more than 16 bits (or force_v3). The face
// must hold last_char - first_char + 1 glyphs; a raster glyph's bits are pixel_height
// rows of its width. Nothing when the glyphs do not match the character range.
std::optional<std::vector<uint8_t>> write_fnt(const pc::FontFace& face, const FntOptions& options);

// A .FON holding the given FNT resources. `module_name` names the module, `description`
// goes into the non-resident name table.
std::vector<uint8_t> write_fon(const std::vector<std::vector<uint8_t>>& fnts, std::string_view module_name,
                               std::string_view description);

}  // namespace fontgen
