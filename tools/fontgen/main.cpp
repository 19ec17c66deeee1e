// fontgen: writes the station's .FON files (or the small seed files of the reader's
// fuzz target) and checks that each reads back with the glyphs it was given.
//   fontgen --out DIR [--seeds] [--liberation DIR] [--hershey DIR]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fontgen/station_fonts.h"
#include "pc/fon.h"

namespace {

// Compares width, raster bits and every stroke point in order.
bool same_glyph(const pc::Glyph& a, const pc::Glyph& b) {
  if (a.width != b.width || a.bits != b.bits || a.strokes.size() != b.strokes.size()) return false;
  for (std::size_t i = 0; i < a.strokes.size(); ++i)
    if (a.strokes[i].pen_up != b.strokes[i].pen_up || a.strokes[i].x != b.strokes[i].x ||
        a.strokes[i].y != b.strokes[i].y)
      return false;
  return true;
}

// Checks only these header fields. Points, the widths and the charset are left out, and any
// difference there passes.
bool same_face(const pc::FontFace& a, const pc::FontFace& b) {
  if (a.name != b.name || a.vector != b.vector || a.pixel_height != b.pixel_height || a.ascent != b.ascent ||
      a.first_char != b.first_char || a.last_char != b.last_char || a.default_char != b.default_char ||
      a.glyphs.size() != b.glyphs.size())
    return false;
  for (std::size_t i = 0; i < a.glyphs.size(); ++i)
    if (!same_glyph(a.glyphs[i], b.glyphs[i])) return false;
  return true;
}

// Writes to a ".tmp" sibling and renames it over the path only after the stream reports success.
// Leaving the block closes the file before the rename.
bool write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  return !ec;
}

int usage() {
  std::fprintf(stderr, "usage: fontgen --out DIR [--seeds] [--liberation DIR] [--hershey DIR]\n");
  return 2;
}

}  // namespace

// Each option that takes a value consumes the next argument. A value option given last, or any
// unknown argument, ends with the usage message and status 2.
int main(int argc, char** argv) {
  fontgen::FontSources sources;
  std::filesystem::path out_dir;
  bool seeds = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--out" && has_value) {
      out_dir = argv[++i];
    } else if (arg == "--liberation" && has_value) {
      sources.liberation_dir = argv[++i];
    } else if (arg == "--hershey" && has_value) {
      sources.hershey_dir = argv[++i];
    } else if (arg == "--seeds") {
      seeds = true;
    } else {
      return usage();
    }
  }
  // --out is the only required option.
  if (out_dir.empty()) return usage();

  std::string error;
  auto files = seeds ? fontgen::build_seed_fonts(sources, &error) : fontgen::build_station_fonts(sources, &error);
  if (!files) {
    std::fprintf(stderr, "fontgen: %s\n", error.c_str());
    return 1;
  }
  std::error_code ec;
  // A failure to create the directory is not reported here; it shows up below as a file that
  // cannot be written.
  std::filesystem::create_directories(out_dir, ec);
  // Each file is read back and compared face by face before it is written. The first mismatch
  // stops with status 1, but files that passed earlier stay written.
  for (const auto& file : *files) {
    std::string why;
    auto back = pc::read_fon(file.bytes, &why);
    if (!back) {
      std::fprintf(stderr, "fontgen: %s does not read back: %s\n", file.file_name.c_str(), why.c_str());
      return 1;
    }
    if (back->size() != file.faces.size()) {
      std::fprintf(stderr, "fontgen: %s reads back with another number of faces\n", file.file_name.c_str());
      return 1;
    }
    for (std::size_t i = 0; i < back->size(); ++i)
      if (!same_face((*back)[i], file.faces[i])) {
        // Faces are numbered from 1 in the message.
        std::fprintf(stderr, "fontgen: %s face %zu reads back differently\n", file.file_name.c_str(), i + 1);
        return 1;
      }
    if (!write_file(out_dir / file.file_name, file.bytes)) {
      std::fprintf(stderr, "fontgen: cannot write %s\n", (out_dir / file.file_name).c_str());
      return 1;
    }
  }
  return 0;
}
