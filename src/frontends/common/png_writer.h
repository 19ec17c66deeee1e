// Indexed-colour PNG files: pixel values are palette indexes 0..15 and the file's
// 16-entry palette is the PC palette (6-bit components widened to 8 bits, c x 255 / 63
// rounded). Graphics snapshots and the golden pictures of the tests use this form.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pc/palette.h"

namespace frontends {

// The bytes of the PNG file; nothing (with a reason in *error) when the sizes do not
// match the number of indexes or an index is above 15.
std::optional<std::string> indexed_png_bytes(int width, int height, std::span<const uint8_t> indexes,
                                             const pc::PaletteColors& palette, std::string* error = nullptr);

// False (with a reason in *error) when the file cannot be written, the sizes do not
// match the number of indexes, or an index is above 15.
bool write_indexed_png(const std::filesystem::path& path, int width, int height, std::span<const uint8_t> indexes,
                       const pc::PaletteColors& palette, std::string* error = nullptr);

struct IndexedPng {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> indexes;  // width x height
  pc::PaletteColors palette{};   // 6-bit components, entries past the file's palette 0
};

// Reads an indexed-colour PNG of up to 256 palette entries (bit depths 1 to 8); the
// palette's first 16 entries are turned back into long colours. False for any other
// kind of file.
bool read_indexed_png(const std::filesystem::path& path, IndexedPng& out, std::string* error = nullptr);

}  // namespace frontends
