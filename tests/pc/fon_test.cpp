// The .FON reader against files laid out by hand, field by field, so that a reader
// and a writer that agree on a wrong layout cannot both pass.
#include "pc/fon.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low 16 bits of v little-endian at `at`, first growing the buffer with zero bytes so a
// field can be set past the current end; the append helpers are this with `at` equal to the size.
void put16(Bytes& b, std::size_t at, uint32_t v) {
  if (b.size() < at + 2) b.resize(at + 2);
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
// Also little-endian: the low word goes first, so 0x12345678 is stored as 78 56 34 12.
void put32(Bytes& b, std::size_t at, uint32_t v) {
  put16(b, at, v & 0xFFFF);
  put16(b, at + 2, v >> 16);
}
void append16(Bytes& b, uint32_t v) { put16(b, b.size(), v); }
void append32(Bytes& b, uint32_t v) { put32(b, b.size(), v); }

// The width goes into the glyph table (or nowhere, for a fixed-pitch vector font); the data is
// copied unchanged into the glyph area.
struct StoredGlyph {
  uint16_t width;
  Bytes data;  // as stored: raster column bytes, or vector move bytes
};

// The defaults describe a proportional 2.0 raster font three rows tall that starts at 'A', so each
// test sets only what it varies.
struct FntSpec {
  uint16_t version = 0x0200;
  bool vector = false;
  uint16_t height = 3;
  uint16_t pix_width = 0;  // 0: proportional
  uint16_t max_width = 10;
  uint16_t ascent = 2;
  uint8_t first = 'A';
  uint8_t default_offset = 1;  // relative to first
  std::string face = "tiny";
  std::vector<StoredGlyph> glyphs;
};

// FNT header fields, by their documented offsets.
constexpr std::size_t kSize = 2, kType = 66, kPoints = 68, kAscent = 74, kPixWidth = 86, kPixHeight = 88,
                      kMaxWidth = 93, kFirstChar = 95, kLastChar = 96, kDefaultChar = 97, kFace = 105,
                      kBitsOffset = 113;

// Lays out the header, the glyph table, the glyph data and the face name in that order, and
// patches each offset and the total size once the bytes it points at exist; the header is 148
// bytes for 3.0 and 118 otherwise, with the table right after it.
Bytes build_fnt(const FntSpec& s) {
  const bool v3 = s.version == 0x0300;
  const std::size_t header = v3 ? 148 : 118;
  Bytes b(header, 0);
  put16(b, 0, s.version);
  put16(b, kType, s.vector ? 1 : 0);
  put16(b, kPoints, s.height);
  put16(b, kAscent, s.ascent);
  put16(b, kPixWidth, s.pix_width);
  put16(b, kPixHeight, s.height);
  put16(b, kMaxWidth, s.max_width);
  b[kFirstChar] = s.first;
  // The last character follows from the glyph count: two glyphs from 'A' make 'B'.
  b[kLastChar] = static_cast<uint8_t>(s.first + s.glyphs.size() - 1);
  b[kDefaultChar] = s.default_offset;
  // Only a 3.0 header has this 32-bit field at 118: 1 when the font has a fixed pitch, 2 when it
  // is proportional.
  if (v3) put32(b, 118, s.pix_width ? 1 : 2);

  const std::size_t n = s.glyphs.size();
  // Raster entries are a 16-bit width plus a 16- or 32-bit offset (4 or 6 bytes); vector entries
  // are the offset plus, only when proportional, a 16-bit width, so 2.0 proportional vector and
  // 3.0 fixed-pitch vector are both 4 bytes.
  const std::size_t entry = s.vector ? (v3 ? 4u : 2u) + (s.pix_width ? 0u : 2u) : (v3 ? 6u : 4u);
  // The table has n + 1 entries: the extra one, of width 0, holds the offset where the last
  // glyph's data ends, so each glyph's length is the next entry's offset minus its own.
  const std::size_t data_start = header + (n + 1) * entry;
  std::size_t cursor = s.vector ? 0 : data_start;  // vector offsets count from the data
  for (std::size_t i = 0; i <= n; ++i) {
    const uint16_t width = i < n ? s.glyphs[i].width : 0;
    // Raster entries put the width before the offset; vector entries put it after.
    if (!s.vector) append16(b, width);
    v3 ? append32(b, static_cast<uint32_t>(cursor)) : append16(b, static_cast<uint32_t>(cursor));
    if (s.vector && !s.pix_width) append16(b, width);
    if (i < n) cursor += s.glyphs[i].data.size();
  }
  // The table has just been appended, so the bits offset equals data_start.
  put32(b, kBitsOffset, static_cast<uint32_t>(b.size()));
  for (const auto& g : s.glyphs) b.insert(b.end(), g.data.begin(), g.data.end());
  put32(b, kFace, static_cast<uint32_t>(b.size()));
  b.insert(b.end(), s.face.begin(), s.face.end());
  b.push_back(0);
  // The size field counts the whole font, face name and its NUL included; damage cases set it one
  // past the end or inside the header.
  put32(b, kSize, static_cast<uint32_t>(b.size()));
  return b;
}

// An MZ/NE file whose resource table holds a font directory resource (to be skipped)
// and the given fonts, aligned to 1 << shift.
Bytes build_fon(const std::vector<Bytes>& fonts, unsigned shift = 4) {
  // The MZ stub's 32-bit field at 0x3C points to the NE header at 0x80, whose field at +0x24 gives
  // the resource table relative to that header: 0x40, so the table starts at 0xC0.
  constexpr std::size_t kNe = 0x80;
  Bytes b(kNe + 0x40, 0);
  b[0] = 'M';
  b[1] = 'Z';
  put32(b, 0x3C, kNe);
  b[kNe] = 'N';
  b[kNe + 1] = 'E';
  const std::size_t table = b.size();
  put16(b, kNe + 0x24, static_cast<uint32_t>(table - kNe));
  // The table opens with the alignment shift; each type block is a type id, a count, 4 reserved
  // bytes and then one 12-byte entry per resource.
  append16(b, shift);
  append16(b, 0x8007);  // font directory
  append16(b, 1);
  append32(b, 0);
  const std::size_t directory = b.size();
  b.resize(b.size() + 12);
  // The font type block follows the directory's single entry.
  append16(b, 0x8008);
  append16(b, static_cast<uint32_t>(fonts.size()));
  append32(b, 0);
  const std::size_t infos = b.size();
  b.resize(b.size() + 12 * fonts.size());
  // A zero type id ends the list of type blocks.
  append16(b, 0);
  const std::size_t align = std::size_t{1} << shift;
  // Pads to the next multiple of the alignment, then writes into the resource's entry its offset
  // and its length, both in alignment units, the length rounded up: with shift 4 a 20-byte
  // resource takes 2 units.
  auto place = [&](std::size_t info, const Bytes& data) {
    b.resize((b.size() + align - 1) / align * align);
    put16(b, info, static_cast<uint32_t>(b.size() >> shift));
    put16(b, info + 2, static_cast<uint32_t>((data.size() + align - 1) >> shift));
    b.insert(b.end(), data.begin(), data.end());
  };
  // The directory resource is 20 filler bytes that the reader must pass over rather than read as a
  // font.
  place(directory, Bytes(20, 0x5A));
  for (std::size_t i = 0; i < fonts.size(); ++i) place(infos + 12 * i, fonts[i]);
  return b;  // the last resource's padding is left off, as files often do
}

// 'A': 10 pixels wide, two columns of 3 rows; 'B': empty.
FntSpec raster_spec(uint16_t version) {
  FntSpec s;
  s.version = version;
  // 'A' is 10 wide, so two byte-columns of 3 rows: column 0 holds rows 0x80, 0x41, 0xFF (pixels
  // 0-7) and column 1 holds 0x40, 0x00, 0xC0 (pixels 8-9), giving row 0 "#......." + ".#".
  s.glyphs = {{10, {0x80, 0x41, 0xFF, 0x40, 0x00, 0xC0}}, {0, {}}};
  return s;
}

// One string per row, '#' for a set pixel, across the glyph's own width.
std::vector<std::string> rows_of(const pc::Glyph& g, int height) {
  std::vector<std::string> rows;
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < g.width; ++x) row += g.pixel(x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

const std::vector<std::string> kExpectedA = {"#........#", ".#.....#..", "##########"};

TEST(FonReader, RasterGlyphsAreColumnsOfEightPixelsIn20And30) {
  for (uint16_t version : {uint16_t{0x0200}, uint16_t{0x0300}}) {
    SCOPED_TRACE(version);
    std::string error;
    auto face = pc::read_fnt(build_fnt(raster_spec(version)), &error);
    ASSERT_TRUE(face) << error;
    EXPECT_EQ(face->version, version);
    EXPECT_FALSE(face->vector);
    EXPECT_EQ(face->name, "tiny");
    EXPECT_EQ(face->pixel_height, 3);
    EXPECT_EQ(face->ascent, 2);
    EXPECT_EQ(face->first_char, 'A');
    EXPECT_EQ(face->last_char, 'B');
    EXPECT_EQ(face->default_char, 'B');  // stored relative to the first character
    ASSERT_NE(face->glyph('A'), nullptr);
    EXPECT_EQ(rows_of(*face->glyph('A'), 3), kExpectedA);
    EXPECT_EQ(face->glyph('B')->width, 0);
    EXPECT_EQ(face->glyph('@'), nullptr);
    EXPECT_EQ(face->glyph('C'), nullptr);
  }
}

TEST(FonReader, VectorGlyphsAreRelativeMovesWithPenUp) {
  // Stores a negative move as its byte, so -5 becomes 0xFB.
  const auto b = [](int v) { return static_cast<uint8_t>(v); };
  FntSpec s;
  s.vector = true;
  s.height = 20;
  // Pen up to (2, 1), draw to (5, 1), pen up to (0, 5), draw to (1, 6).
  s.glyphs = {{7, {0x80, 2, 1, 3, 0, 0x80, b(-5), 4, 1, 1}}, {4, {}}};
  for (uint16_t version : {uint16_t{0x0200}, uint16_t{0x0300}}) {
    SCOPED_TRACE(version);
    s.version = version;
    std::string error;
    auto face = pc::read_fnt(build_fnt(s), &error);
    ASSERT_TRUE(face) << error;
    ASSERT_TRUE(face->vector);
    const pc::Glyph& g = *face->glyph('A');
    EXPECT_EQ(g.width, 7);
    ASSERT_EQ(g.strokes.size(), 4u);
    const pc::StrokePoint expected[] = {{true, 2, 1}, {false, 5, 1}, {true, 0, 5}, {false, 1, 6}};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(g.strokes[i].pen_up, expected[i].pen_up) << i;
      EXPECT_EQ(g.strokes[i].x, expected[i].x) << i;
      EXPECT_EQ(g.strokes[i].y, expected[i].y) << i;
    }
    EXPECT_TRUE(face->glyph('B')->strokes.empty());
    EXPECT_EQ(face->glyph('B')->width, 4);
  }
}

TEST(FonReader, TallVectorCellsUseWordCoordinatesAndFixedPitchHasNoWidths) {
  FntSpec s;
  s.vector = true;
  s.height = 200;
  s.pix_width = 150;
  // Pen up to (300, -2), draw to (300, 198): words, the pen-up value -32768.
  s.glyphs = {{0, {0x00, 0x80, 0x2C, 0x01, 0xFE, 0xFF, 0x00, 0x00, 0xC8, 0x00}}};
  // With one glyph the default must be offset 0; the spec's default of 1 would lie past 'A', which
  // the reader refuses.
  s.default_offset = 0;
  std::string error;
  auto face = pc::read_fnt(build_fnt(s), &error);
  ASSERT_TRUE(face) << error;
  const pc::Glyph& g = *face->glyph('A');
  // Fixed pitch: the table has no width field, so every glyph takes pix_width.
  EXPECT_EQ(g.width, 150);
  ASSERT_EQ(g.strokes.size(), 2u);
  EXPECT_TRUE(g.strokes[0].pen_up);
  EXPECT_EQ(g.strokes[0].x, 300);
  EXPECT_EQ(g.strokes[0].y, -2);
  EXPECT_FALSE(g.strokes[1].pen_up);
  EXPECT_EQ(g.strokes[1].y, 198);
}

TEST(FonReader, ContainerYieldsEveryFontResourceInOrder) {
  FntSpec second = raster_spec(0x0300);
  second.face = "other";
  second.height = 3;
  // Shifts 0, 4 and 9 give alignments of 1, 16 and 512 bytes, so the resource offsets and lengths
  // are counted in those units.
  for (unsigned shift : {0u, 4u, 9u}) {
    SCOPED_TRACE(shift);
    std::string error;
    auto faces = pc::read_fon(build_fon({build_fnt(raster_spec(0x0200)), build_fnt(second)}, shift), &error);
    ASSERT_TRUE(faces) << error;
    ASSERT_EQ(faces->size(), 2u);
    EXPECT_EQ((*faces)[0].name, "tiny");
    EXPECT_EQ((*faces)[1].name, "other");
    EXPECT_EQ(rows_of(*(*faces)[1].glyph('A'), 3), kExpectedA);
  }
}

// Each case changes either the FNT before it is wrapped or the finished container; a null function
// is skipped.
struct Damage {
  const char* what;
  std::function<void(Bytes& fnt)> fnt;  // applied to the FNT before wrapping
  std::function<void(Bytes& fon)> fon;  // applied to the finished file
};

TEST(FonReader, DamagedFilesAreRejectedWithAReason) {
  // Offsets follow build_fnt and build_fon: in a 2.0 raster table, 118 is the first glyph's width
  // and 120 its offset; in the container, 0xC0 is the shift, 0xC0+2+8+12 the font type id, +2 its
  // count and +8 the first font entry's offset field.
  const Damage cases[] = {
      {"unknown version", [](Bytes& f) { put16(f, 0, 0x0100); }, nullptr},
      {"size field past the data", [](Bytes& f) { put32(f, kSize, static_cast<uint32_t>(f.size() + 1)); }, nullptr},
      {"size field inside the header", [](Bytes& f) { put32(f, kSize, 100); }, nullptr},
      {"zero height", [](Bytes& f) { put16(f, kPixHeight, 0); }, nullptr},
      {"absurd height", [](Bytes& f) { put16(f, kPixHeight, 40000); }, nullptr},
      {"last before first", [](Bytes& f) { f[kLastChar] = '@'; }, nullptr},
      {"default outside", [](Bytes& f) { f[kDefaultChar] = 5; }, nullptr},
      {"glyph bitmap past the end", [](Bytes& f) { put16(f, 118 + 2, static_cast<uint32_t>(f.size() - 2)); }, nullptr},
      {"absurd glyph width", [](Bytes& f) { put16(f, 118, 60000); }, nullptr},
      {"face name past the end", [](Bytes& f) { put32(f, kFace, static_cast<uint32_t>(f.size() + 10)); }, nullptr},
      {"face name unterminated", [](Bytes& f) { f.back() = 'x'; }, nullptr},
      {"glyphs at a memory address", [](Bytes& f) { put16(f, kType, 4); }, nullptr},
      {"no MZ signature", nullptr, [](Bytes& f) { f[0] = 'X'; }},
      {"NE header past the end", nullptr, [](Bytes& f) { put32(f, 0x3C, static_cast<uint32_t>(f.size())); }},
      {"no NE signature", nullptr, [](Bytes& f) { f[0x81] = 'X'; }},
      {"resource table past the end", nullptr, [](Bytes& f) { put16(f, 0x80 + 0x24, 0xFFF0); }},
      {"absurd alignment", nullptr, [](Bytes& f) { put16(f, 0xC0, 40); }},
      {"resource count past the end", nullptr, [](Bytes& f) { put16(f, 0xC0 + 2 + 8 + 12 + 2, 0x7FFF); }},
      {"font resource past the end", nullptr, [](Bytes& f) { put16(f, 0xC0 + 2 + 8 + 12 + 8, 0xFFFF); }},
      {"no font resources", nullptr, [](Bytes& f) { put16(f, 0xC0 + 2 + 8 + 12, 0x8005); }},
  };
  // Each case starts from the good 2.0 raster font wrapped alone, so only its one change can cause
  // the refusal, and a reason must be given.
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    Bytes fnt = build_fnt(raster_spec(0x0200));
    if (d.fnt) d.fnt(fnt);
    Bytes fon = build_fon({fnt});
    if (d.fon) d.fon(fon);
    std::string error;
    EXPECT_FALSE(pc::read_fon(fon, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(FonReader, DamagedVectorGlyphsAreRejected) {
  FntSpec s;
  s.vector = true;
  s.height = 20;
  s.default_offset = 0;
  // Cut after x: 0x80 and the move (2, 1), then 3 with no y; pen up at the end: a 0x80 with no
  // move after it; range: 600 bytes of 127 at height 200 are 150 word moves of 0x7F7F, whose
  // running sum leaves the 16-bit range by the second.
  const struct {
    const char* what;
    Bytes data;
  } cases[] = {
      {"move cut after its x", {0x80, 2, 1, 3}},
      {"pen up at the end", {1, 1, 0x80}},
      {"leaves the coordinate range", Bytes(2 * 300, 127)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    s.glyphs = {{5, c.data}};
    s.height = c.data.size() > 100 ? 200 : 20;  // word coordinates for the long one
    std::string error;
    EXPECT_FALSE(pc::read_fnt(build_fnt(s), &error));
    EXPECT_FALSE(error.empty());
  }
  // Offsets running backwards.
  s.height = 20;
  // The glyph's data is 2 bytes, so its entry's offset is 0 and the closing entry's offset is 2.
  s.glyphs = {{5, {1, 1}}};
  Bytes fnt = build_fnt(s);
  put16(fnt, 118, 3);  // the first glyph starts after its end (the next entry's offset)
  // Uses the default error argument, checking that the reader also refuses without one.
  EXPECT_FALSE(pc::read_fnt(fnt));
}

// Any prefix of a two-font file that reads at all must give both fonts with unchanged glyphs,
// never a shorter list or altered bits.
TEST(FonReader, EveryTruncationFailsOrReadsTheSameFonts) {
  const Bytes fon = build_fon({build_fnt(raster_spec(0x0200)), build_fnt(raster_spec(0x0300))});
  auto full = pc::read_fon(fon);
  ASSERT_TRUE(full);
  for (std::size_t n = 0; n < fon.size(); ++n) {
    // n runs from 0 to one byte short of the whole file.
    auto part = pc::read_fon(std::span(fon).first(n));
    if (!part) continue;
    ASSERT_EQ(part->size(), full->size()) << n;
    EXPECT_EQ(rows_of(*(*part)[1].glyph('A'), 3), kExpectedA) << n;
  }
}

}  // namespace
