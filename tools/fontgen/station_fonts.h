// The station's font files: raster "helv", "tms rmn" and "courier" rendered from the
// Liberation fonts, and vector "modern", "script" and "roman" built from Hershey
// stroke fonts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/fon.h"

namespace fontgen {

struct FontSources {
  std::string liberation_dir = "/usr/share/fonts/truetype/liberation2";
  std::string hershey_dir = "/usr/share/hershey-fonts";
};

struct FontFile {
  std::string file_name;  // a DOS 8.3 name
  std::vector<pc::FontFace> faces;
  std::vector<uint8_t> bytes;
};

// Cell heights of every raster face.
inline constexpr std::array<int, 10> kRasterHeights = {8, 10, 12, 14, 16, 20, 24, 30, 36, 48};

// The input files that build_station_fonts reads (for the build's dependencies).
std::vector<std::string> station_font_inputs(const FontSources& sources);
std::optional<std::vector<FontFile>> build_station_fonts(const FontSources& sources, std::string* error = nullptr);
// A few small files for fuzzing the reader: a raster face of few glyphs in FNT 2.0,
// one in FNT 3.0, and a vector face.
std::optional<std::vector<FontFile>> build_seed_fonts(const FontSources& sources, std::string* error = nullptr);

}  // namespace fontgen
