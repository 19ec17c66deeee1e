// The .FON reader on mutated font files: any input either reads as fonts whose glyphs
// are complete or is rejected; nothing crashes, nothing reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "pc/fon.h"

namespace {

void check(const pc::FontFace& face) {
  if (face.glyphs.size() != static_cast<std::size_t>(face.last_char - face.first_char) + 1) std::abort();
  if (!face.glyph(face.default_char)) std::abort();
  for (const pc::Glyph& g : face.glyphs)
    if (!face.vector && g.bits.size() != static_cast<std::size_t>(g.width * face.pixel_height)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  std::string error;
  if (auto faces = pc::read_fon(bytes, &error)) {
    for (const auto& face : *faces) check(face);
  } else if (error.empty()) {
    std::abort();  // a rejection always says why
  }
  if (auto face = pc::read_fnt(bytes)) check(*face);
  return 0;
}
