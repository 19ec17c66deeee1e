/*
 * Builds the station's font files as bytes together with the faces inside them. Each raster family
 * renders one face per height in kRasterHeights from its Liberation outline, and raster_file packs
 * them into one FON. The vector files come from Hershey stroke files read by load_strokes. The
 * roman face is extended with Cyrillic strokes placed at code page 866 positions. Every builder
 * stops at a failure and passes the message through `error`. build_seed_fonts reuses the same
 * builders for a few tiny files.
 */
#include "fontgen/station_fonts.h"

#include <fstream>
#include <map>

#include "fontgen/fnt_writer.h"
#include "fontgen/hershey.h"
#include "fontgen/raster_face.h"

namespace fontgen {

namespace {

// One raster file: output name, module name for write_fon, face name stored in every face, outline
// file under liberation_dir, and the family given to write_fnt.
struct RasterFamily {
  const char* file_name;
  const char* module;
  const char* face;
  const char* outline;
  Family family;
};

const RasterFamily kRasterFamilies[] = {
    {"HELV.FON", "HELV", "helv", "LiberationSans-Regular.ttf", Family::swiss},
    {"TMSRMN.FON", "TMSRMN", "tms rmn", "LiberationSerif-Regular.ttf", Family::roman},
    {"COURIER.FON", "COURIER", "courier", "LiberationMono-Regular.ttf", Family::modern},
};

constexpr const char* kModernStrokes = "futural.jhf";
constexpr const char* kScriptStrokes = "scripts.jhf";
constexpr const char* kRomanStrokes = "timesr.jhf";
constexpr const char* kCyrillicStrokes = "cyrillic.jhf";
constexpr const char* kStrokeCopyright = "Strokes of the Hershey fonts";

// Where the Cyrillic stroke font keeps each letter: the ASCII position standing for
// the code page 866 letter (upper case 0x80.., lower case 0xA0.. and 0xE0..).
const std::map<uint8_t, char> kCyrillicPositions = {
    {0x80, 'A'}, {0x81, 'B'}, {0x82, 'V'}, {0x83, 'G'}, {0x84, 'D'}, {0x85, '['}, {0x86, 'H'}, {0x87, 'Z'},
    {0x88, 'I'}, {0x89, 'E'}, {0x8A, 'K'}, {0x8B, 'L'}, {0x8C, 'M'}, {0x8D, 'N'}, {0x8E, 'O'}, {0x8F, 'P'},
    {0x90, 'R'}, {0x91, 'S'}, {0x92, 'T'}, {0x93, 'Y'}, {0x94, 'F'}, {0x95, 'X'}, {0x96, '`'}, {0x97, 'J'},
    {0x98, 'Q'}, {0x99, 'W'}, {0x9A, ']'}, {0x9B, '$'}, {0x9C, '_'}, {0x9D, 'C'}, {0x9E, 'U'}, {0x9F, '^'},
    {0xA0, 'a'}, {0xA1, 'b'}, {0xA2, 'v'}, {0xA3, 'g'}, {0xA4, 'd'}, {0xA5, '{'}, {0xA6, 'h'}, {0xA7, 'z'},
    {0xA8, 'i'}, {0xA9, 'e'}, {0xAA, 'k'}, {0xAB, 'l'}, {0xAC, 'm'}, {0xAD, 'n'}, {0xAE, 'o'}, {0xAF, 'p'},
    {0xE0, 'r'}, {0xE1, 's'}, {0xE2, 't'}, {0xE3, 'y'}, {0xE4, 'f'}, {0xE5, 'x'}, {0xE6, '%'}, {0xE7, 'j'},
    {0xE8, 'q'}, {0xE9, 'w'}, {0xEA, '|'}, {0xEB, '&'}, {0xEC, '~'}, {0xED, 'c'}, {0xEE, 'u'}, {0xEF, '}'},
};
// Positions whose glyphs are built rather than looked up. 0x89 replaces its map entry. 0xF0 and
// 0xF1 copy the glyphs at 0x85 and 0xA5 and add dots.
constexpr uint8_t kCapitalShortI = 0x89, kCapitalIo = 0xF0, kSmallIo = 0xF1;
constexpr uint8_t kCapitalIe = 0x85, kSmallIe = 0xA5;

std::nullopt_t fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return std::nullopt;
}

// at_ascii indexes the glyphs from the space, so fewer than 95 would let ' '..'~' reach past the
// end.
std::optional<std::vector<HersheyGlyph>> load_strokes(const FontSources& s, const char* file, std::string* error) {
  const std::string path = s.hershey_dir + "/" + file;
  std::ifstream in(path);
  if (!in) return fail(error, "cannot read " + path);
  std::string why;
  auto glyphs = read_jhf(in, &why);
  if (!glyphs) return fail(error, path + ": " + why);
  if (glyphs->size() < 95) return fail(error, path + ": fewer glyphs than the printable ASCII characters");
  return glyphs;
}

// No bounds check: glyph i stands for ASCII 32 + i, and only ' ' to '~' are in range after
// load_strokes' check.
const HersheyGlyph& at_ascii(const std::vector<HersheyGlyph>& glyphs, char c) {
  return glyphs[static_cast<std::size_t>(c - ' ')];
}

// Two small square dots above a letter whose top is at `top`.
void add_dots(HersheyGlyph& g, int top) {
  // Each dot is a closed one-unit square drawn as five points. y grows downward, so top - 3 lies
  // above the letter. With left -5 and right 5 the dots span x -4..-3 and 2..3.
  const int centre = (g.left + g.right) / 2;
  for (int x : {centre - 4, centre + 2})
    g.strokes.push_back({{x, top - 3}, {x + 1, top - 3}, {x + 1, top - 2}, {x, top - 2}, {x, top - 3}});
}

// The capital short I: the capital I with the breve of the small letter, raised.
HersheyGlyph capital_short_i(const HersheyGlyph& capital_i, const HersheyGlyph& small_short_i) {
  // Keeps only strokes whose every point lies above y = -6, the breve over the small letter, and
  // lifts them 5 units to clear the capital. A stroke with no points passes the test too.
  constexpr int kAboveSmallLetters = -6, kRaise = -5;
  HersheyGlyph g = capital_i;
  for (const auto& line : small_short_i.strokes) {
    bool breve = true;
    for (const auto& p : line) breve = breve && p.second < kAboveSmallLetters;
    if (!breve) continue;
    auto raised = line;
    for (auto& p : raised) p.second += kRaise;
    g.strokes.push_back(raised);
  }
  return g;
}

// Builds one vector face and wraps its single FNT in a FON whose resource description ends in the
// face name; the result keeps both the face and the bytes.
std::optional<FontFile> vector_file(const char* file_name, const char* module, VectorRequest request, Family family,
                                    std::string* error) {
  std::string why;
  auto face = build_vector_face(request, &why);
  if (!face) return fail(error, std::string(file_name) + ": " + why);
  auto fnt = write_fnt(*face, {kStrokeCopyright, family, false});
  if (!fnt) return fail(error, std::string(file_name) + ": cannot write the face");
  FontFile out{file_name, {*face}, {}};
  out.bytes = write_fon({*fnt}, module, std::string("FONTRES 100,72,72 : ") + face->name);
  return out;
}

// 95 glyphs, one per printable ASCII character in order.
VectorRequest ascii_request(const char* name, const std::vector<HersheyGlyph>& glyphs) {
  VectorRequest r;
  r.name = name;
  r.first_char = ' ';
  r.last_char = '~';
  for (char c = ' '; c <= '~'; ++c) r.glyphs.emplace_back(at_ascii(glyphs, c));
  return r;
}

VectorRequest roman_request(const std::vector<HersheyGlyph>& latin, const std::vector<HersheyGlyph>& cyrillic) {
  constexpr int kCapitalTop = -12, kSmallTop = -5;
  VectorRequest r = ascii_request("roman", latin);
  r.last_char = kSmallIo;
  r.glyphs.resize(static_cast<std::size_t>(r.last_char - r.first_char) + 1);
  auto slot = [&](uint8_t c) -> std::optional<HersheyGlyph>& { return r.glyphs[c - r.first_char]; };
  for (const auto& [code, position] : kCyrillicPositions) slot(code) = at_ascii(cyrillic, position);
  slot(kCapitalShortI) = capital_short_i(at_ascii(cyrillic, 'I'), at_ascii(cyrillic, 'e'));
  HersheyGlyph capital_io = *slot(kCapitalIe), small_io = *slot(kSmallIe);
  add_dots(capital_io, kCapitalTop);
  add_dots(small_io, kSmallTop);
  slot(kCapitalIo) = capital_io;
  slot(kSmallIo) = small_io;
  return r;
}

std::optional<FontFile> raster_file(const FontSources& s, const RasterFamily& family, const std::vector<int>& heights,
                                    uint8_t first, uint8_t last, uint8_t default_char, bool force_v3,
                                    std::string* error) {
  FontFile out{family.file_name, {}, {}};
  std::vector<std::vector<uint8_t>> fnts;
  const std::string outline = s.liberation_dir + "/" + family.outline;
  for (int height : heights) {
    std::string why;
    auto face = render_raster_face({outline, family.face, height, first, last, default_char}, &why);
    if (!face) return fail(error, outline + ": " + why);
    const std::string copyright = std::string("Glyphs of ") + family.outline;
    auto fnt = write_fnt(*face, {copyright, family.family, force_v3});
    if (!fnt) return fail(error, std::string(family.file_name) + ": cannot write the face");
    fnts.push_back(std::move(*fnt));
    out.faces.push_back(std::move(*face));
  }
  out.bytes = write_fon(fnts, family.module, std::string("FONTRES 100,72,72 : ") + family.face);
  return out;
}

}  // namespace

// The same paths build_station_fonts opens: three outlines and four stroke files.
std::vector<std::string> station_font_inputs(const FontSources& s) {
  std::vector<std::string> inputs;
  for (const auto& f : kRasterFamilies) inputs.push_back(s.liberation_dir + "/" + f.outline);
  for (const char* f : {kModernStrokes, kScriptStrokes, kRomanStrokes, kCyrillicStrokes})
    inputs.push_back(s.hershey_dir + "/" + f);
  return inputs;
}

std::optional<std::vector<FontFile>> build_station_fonts(const FontSources& s, std::string* error) {
  std::vector<FontFile> files;
  const std::vector<int> heights(kRasterHeights.begin(), kRasterHeights.end());
  for (const auto& family : kRasterFamilies) {
    auto file = raster_file(s, family, heights, 32, 255, '?', false, error);
    if (!file) return std::nullopt;
    files.push_back(std::move(*file));
  }
  // All four loads run before the check, so `error` holds the last failure's message.
  auto modern = load_strokes(s, kModernStrokes, error);
  auto script = load_strokes(s, kScriptStrokes, error);
  auto roman = load_strokes(s, kRomanStrokes, error);
  auto cyrillic = load_strokes(s, kCyrillicStrokes, error);
  if (!modern || !script || !roman || !cyrillic) return std::nullopt;
  // All three files are built before the loop tests any of them; `error` again keeps the last
  // failure's message.
  for (auto file : {vector_file("MODERN.FON", "MODERN", ascii_request("modern", *modern), Family::modern, error),
                    vector_file("SCRIPT.FON", "SCRIPT", ascii_request("script", *script), Family::script, error),
                    vector_file("ROMAN.FON", "ROMAN", roman_request(*roman, *cyrillic), Family::roman, error)}) {
    if (!file) return std::nullopt;
    files.push_back(std::move(*file));
  }
  return files;
}

// The raster seeds reuse helv and courier under new file names but keep their module names. The
// courier one passes force_v3 and covers 0x80..0x83. Both are checked together with the stroke
// load.
std::optional<std::vector<FontFile>> build_seed_fonts(const FontSources& s, std::string* error) {
  std::vector<FontFile> files;
  RasterFamily small = kRasterFamilies[0];
  small.file_name = "SEED2.FON";
  auto v2 = raster_file(s, small, {8}, 'A', 'D', 'A', false, error);
  RasterFamily mono = kRasterFamilies[2];
  mono.file_name = "SEED3.FON";
  auto v3 = raster_file(s, mono, {10}, 0x80, 0x83, 0x80, true, error);
  auto roman = load_strokes(s, kRomanStrokes, error);
  if (!v2 || !v3 || !roman) return std::nullopt;
  VectorRequest strokes;
  strokes.name = "roman";
  strokes.first_char = 'A';
  strokes.last_char = 'C';
  strokes.default_char = 'A';
  for (char c = 'A'; c <= 'C'; ++c) strokes.glyphs.emplace_back(at_ascii(*roman, c));
  auto vector = vector_file("SEEDV.FON", "SEEDV", strokes, Family::roman, error);
  if (!vector) return std::nullopt;
  files.push_back(std::move(*v2));
  files.push_back(std::move(*v3));
  files.push_back(std::move(*vector));
  return files;
}

}  // namespace fontgen
