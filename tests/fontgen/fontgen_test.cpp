// The generated station fonts against their sources: raster glyphs against FreeType's
// own rendering of the Liberation fonts, vector glyphs against the Hershey strokes; and
// the writer's choices of format.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "fontgen/fnt_writer.h"
#include "fontgen/hershey.h"
#include "fontgen/station_fonts.h"
#include "pc/dos_files.h"
#include "pc/fon.h"

namespace {

namespace fs = std::filesystem;

// Directory of the generated .FON files, fixed at build time through VFS_STATION_DIR. Every
// station file read below is taken relative to it.
const fs::path kStation = VFS_STATION_DIR;

// Reads the whole file as bytes. A file that cannot be opened yields an empty vector.
std::vector<uint8_t> file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A parse failure is recorded as a non-fatal failure carrying the file name and the parser's
// message. The function then returns an empty list, so loops over the faces run zero times and the
// later checks on heights or sizes report the failure.
std::vector<pc::FontFace> read_station_file(const char* name) {
  std::string error;
  auto faces = pc::read_fon(file_bytes(kStation / name), &error);
  EXPECT_TRUE(faces) << name << ": " << error;
  return faces ? *faces : std::vector<pc::FontFace>{};
}

// For each of the six files, checks that the name is a DOS 8.3 name matched by *.FON. Each face
// must carry the asked name and vector flag, and raster faces must cover characters 32 to 255. The
// face heights, in file order, must equal kRasterHeights for a raster file and the single Hershey
// cell height for a vector file.
TEST(StationFontFiles, AreReadableDos83FilesWithTheAskedFacesAndSizes) {
  const struct {
    const char* file;
    const char* face;
    bool vector;
  } files[] = {{"HELV.FON", "helv", false},    {"TMSRMN.FON", "tms rmn", false}, {"COURIER.FON", "courier", false},
               {"MODERN.FON", "modern", true}, {"SCRIPT.FON", "script", true},   {"ROMAN.FON", "roman", true}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    EXPECT_TRUE(pc::is_dos_83_name(f.file));
    EXPECT_TRUE(pc::dos_pattern_matches("*.FON", f.file));
    auto faces = read_station_file(f.file);
    std::vector<int> heights;
    for (const auto& face : faces) {
      EXPECT_EQ(face.name, f.face);
      EXPECT_EQ(face.vector, f.vector);
      heights.push_back(face.pixel_height);
      if (!f.vector) {
        EXPECT_EQ(face.first_char, 32);
        EXPECT_EQ(face.last_char, 255);
      }
    }
    // Converted to a vector so that EXPECT_EQ compares the whole ordered list, which means the
    // faces must appear in the file in the order of kRasterHeights.
    const std::vector<int> raster_heights(fontgen::kRasterHeights.begin(), fontgen::kRasterHeights.end());
    EXPECT_EQ(heights, f.vector ? std::vector<int>{fontgen::kHersheyCellHeight} : raster_heights);
  }
}

// FreeType's monochrome rendering of one character, placed in a cell the way a raster
// face of the station places it.
pc::Glyph freetype_glyph(FT_Face face, char32_t code, const pc::FontFace& cell) {
  // Index 0 means the font has no glyph for the character, and rendering would then give its
  // missing-glyph shape instead.
  EXPECT_NE(FT_Get_Char_Index(face, code), 0u);
  EXPECT_EQ(FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  // advance.x is in 26.6 fixed point. Adding 32 before shifting by 6 rounds to the nearest pixel:
  // 600 (9.375 px) gives 632 >> 6 = 9.
  const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
  int shift = 0, width = cell.pixel_width;
  if (cell.pixel_width == 0) {
    // A proportional cell (pixel_width 0) shifts a glyph with a negative left bearing right so
    // that its leftmost ink lands in column 0. Example: bitmap_left -1, bitmap width 5, advance 6
    // give shift 1 and width max(7, 5) = 7.
    shift = std::max(0, -slot->bitmap_left);
    width = std::max(advance + shift, slot->bitmap_left + shift + static_cast<int>(bm.width));
  }
  pc::Glyph g;
  g.width = static_cast<int16_t>(width);
  // One byte per pixel, row by row, width x pixel_height entries, all blank to start.
  g.bits.assign(static_cast<std::size_t>(width * cell.pixel_height), 0);
  for (unsigned row = 0; row < bm.rows; ++row)
    for (unsigned col = 0; col < bm.width; ++col) {
      const int x = slot->bitmap_left + shift + static_cast<int>(col);
      // The bitmap's top row lies bitmap_top pixels above the baseline, and the baseline lies
      // ascent rows below the cell's top. Example: ascent 13 and bitmap_top 10 put bitmap row 0 at
      // y 3.
      const int y = cell.ascent - slot->bitmap_top + static_cast<int>(row);
      // Monochrome bitmaps pack eight pixels per byte, leftmost in the high bit, and pitch is the
      // number of bytes per row.
      const bool on = (bm.buffer[row * static_cast<unsigned>(bm.pitch) + col / 8] >> (7 - col % 8)) & 1;
      // Ink that falls outside the cell is dropped rather than written out of range.
      if (on && x >= 0 && x < width && y >= 0 && y < cell.pixel_height)
        g.bits[static_cast<std::size_t>(y * width + x)] = 1;
    }
  return g;
}

// Renders eight code page 866 characters with FreeType at each chosen height and requires the
// stored glyph to match the rendering bit for bit, with a width check and a check that the glyph
// has ink.
TEST(StationFontFiles, RasterGlyphsAreFreeTypesRenderingOfTheSource) {
  // Code page 866 bytes and the characters they stand for.
  const std::pair<uint8_t, char32_t> chars[] = {{'A', U'A'},  {'g', U'g'},  {0x86, U'Ж'}, {0xE9, U'щ'},
                                                {0xF0, U'Ё'}, {0xC4, U'─'}, {0xDB, U'█'}, {0xFC, U'№'}};
  const std::pair<const char*, const char*> files[] = {{"HELV.FON", "LiberationSans-Regular.ttf"},
                                                       {"TMSRMN.FON", "LiberationSerif-Regular.ttf"},
                                                       {"COURIER.FON", "LiberationMono-Regular.ttf"}};
  FT_Library library;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  for (const auto& [file, outline] : files) {
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, (std::string(VFS_LIBERATION_DIR) + "/" + outline).c_str(), 0, &face), 0);
    for (const pc::FontFace& cell : read_station_file(file)) {
      // Only the 8, 16 and 30 pixel faces of each file are compared.
      if (cell.pixel_height != 8 && cell.pixel_height != 16 && cell.pixel_height != 30) continue;
      SCOPED_TRACE(std::string(file) + " height " + std::to_string(cell.pixel_height));
      // The em fills the cell: the next larger em would not fit it.
      ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(cell.points)), 0);
      // cells.points is used as FreeType's pixel size for the em, so it can never exceed the cell
      // height.
      EXPECT_LE(cell.points, cell.pixel_height);
      for (const auto& [byte, code] : chars) {
        SCOPED_TRACE(static_cast<int>(byte));
        // The reference is placed with the face's own ascent, height and width rule, so the width
        // and bits can be compared directly.
        const pc::Glyph expected = freetype_glyph(face, code, cell);
        const pc::Glyph* stored = cell.glyph(byte);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->width, expected.width);
        EXPECT_EQ(stored->bits, expected.bits);
        EXPECT_NE(std::count(stored->bits.begin(), stored->bits.end(), 1), 0);  // ink, not a fallback blank
      }
    }
    // Each face is freed once per source file, and the library is freed after all three.
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
}

// Parses a .jhf file from VFS_HERSHEY_DIR. A failure is non-fatal and gives an empty list, which
// the size assertion in the caller then stops.
std::vector<fontgen::HersheyGlyph> strokes_of(const char* file) {
  std::ifstream in(std::string(VFS_HERSHEY_DIR) + "/" + file);
  auto glyphs = fontgen::read_jhf(in);
  EXPECT_TRUE(glyphs) << file;
  return glyphs ? *glyphs : std::vector<fontgen::HersheyGlyph>{};
}

// The stroke points of a Hershey glyph as a face stores them.
std::vector<std::tuple<bool, int, int>> cell_points(const fontgen::HersheyGlyph& h) {
  std::vector<std::tuple<bool, int, int>> out;
  for (const auto& line : h.strokes)
    for (std::size_t i = 0; i < line.size(); ++i)
      out.emplace_back(i == 0, line[i].first - h.left, line[i].second - fontgen::kHersheyCellTop);
  return out;
}

// Gives the same tuple shape as cell_points, so a stored glyph and its source compare with a
// single EXPECT_EQ.
std::vector<std::tuple<bool, int, int>> stored_points(const pc::Glyph& g) {
  std::vector<std::tuple<bool, int, int>> out;
  for (const auto& p : g.strokes) out.emplace_back(p.pen_up, p.x, p.y);
  return out;
}

TEST(StationFontFiles, VectorGlyphsAreTheHersheyStrokes) {
  const struct {
    const char* file;
    const char* source;
    uint8_t byte;
    char position;  // the glyph's place in the source
  } cases[] = {
      {"MODERN.FON", "futural.jhf", 'A', 'A'},  {"MODERN.FON", "futural.jhf", 'g', 'g'},
      {"SCRIPT.FON", "scripts.jhf", 'Q', 'Q'},  {"ROMAN.FON", "timesr.jhf", 'R', 'R'},
      {"ROMAN.FON", "cyrillic.jhf", 0x80, 'A'},  // А
      {"ROMAN.FON", "cyrillic.jhf", 0x96, '`'},  // Ц
      {"ROMAN.FON", "cyrillic.jhf", 0xEF, '}'},  // я
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.byte));
    auto faces = read_station_file(c.file);
    ASSERT_EQ(faces.size(), 1u);
    const auto source = strokes_of(c.source);
    // Source glyphs are taken to start at the space character, so position - ' ' is the glyph's
    // index: 'A' gives 33. The assertion keeps that index in range.
    ASSERT_GT(source.size(), static_cast<std::size_t>(c.position - ' '));
    const fontgen::HersheyGlyph& h = source[static_cast<std::size_t>(c.position - ' ')];
    const pc::Glyph* g = faces[0].glyph(c.byte);
    ASSERT_NE(g, nullptr);
    // The advance is the Hershey extent: left -5 and right 5 give width 10.
    EXPECT_EQ(g->width, h.right - h.left);
    EXPECT_FALSE(g->strokes.empty());
    // The stored strokes must equal the source points after the shift alone, point for point and
    // with the same pen states.
    EXPECT_EQ(stored_points(*g), cell_points(h));
  }
}

TEST(Hershey, ReadsGlyphLinesAndRejectsOthers) {
  // In the Hershey format each coordinate is a letter's distance from 'R', so "MW" gives left -5
  // and right 5. The count 9 includes that pair, and " R" lifts the pen between the two lines.
  std::istringstream good("12345  9MWRFRT RRYQZR[SZRY\n");
  auto glyphs = fontgen::read_jhf(good);
  ASSERT_TRUE(glyphs);
  ASSERT_EQ(glyphs->size(), 1u);
  const auto& g = (*glyphs)[0];
  EXPECT_EQ(g.left, -5);
  EXPECT_EQ(g.right, 5);
  using Line = std::vector<std::pair<int, int>>;
  ASSERT_EQ(g.strokes.size(), 2u);
  EXPECT_EQ(g.strokes[0], (Line{{0, -12}, {0, 2}}));
  EXPECT_EQ(g.strokes[1], (Line{{0, 7}, {-1, 8}, {0, 9}, {1, 8}, {0, 7}}));

  // In turn: a count that is not a number, a count larger than the pairs that follow, and a line
  // too short for the header.
  for (const char* bad : {"12345 xxMWRF\n", "12345 20MWRFRT\n", "short\n"}) {
    std::istringstream in(bad);
    std::string error;
    EXPECT_FALSE(fontgen::read_jhf(in, &error)) << bad;
    // A rejection must also fill in the error text.
    EXPECT_FALSE(error.empty());
  }
}

// Builds a fixed-width raster face named "big" with `glyphs` characters starting at 'A', each
// `width` by `height`, with the ascent equal to the height.
pc::FontFace raster_face(int height, int width, int glyphs) {
  pc::FontFace f;
  f.name = "big";
  f.pixel_height = static_cast<int16_t>(height);
  f.ascent = static_cast<int16_t>(height);
  f.average_width = f.max_width = static_cast<int16_t>(width);
  f.first_char = 'A';
  f.last_char = static_cast<uint8_t>('A' + glyphs - 1);
  f.default_char = 'A';
  for (int i = 0; i < glyphs; ++i) {
    pc::Glyph g;
    g.width = static_cast<int16_t>(width);
    g.bits.assign(static_cast<std::size_t>(width * height), 0);
    // Each glyph draws a diagonal, one pixel per row at column (k + i) % width, so neighbouring
    // glyphs differ. Glyph 0 has row 0 inked at column 0 and glyph 1 at column 1, so a reordered
    // or shifted glyph table shows up.
    for (int k = 0; k < height; ++k) g.bits[static_cast<std::size_t>(k * width + (k + i) % width)] = 1;
    f.glyphs.push_back(g);
  }
  return f;
}

// Compares width, bitmap and stroke points glyph by glyph. A size mismatch stops the comparison
// before any indexing.
void expect_same_glyphs(const pc::FontFace& a, const pc::FontFace& b) {
  ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
  for (std::size_t i = 0; i < a.glyphs.size(); ++i) {
    EXPECT_EQ(a.glyphs[i].width, b.glyphs[i].width) << i;
    EXPECT_EQ(a.glyphs[i].bits, b.glyphs[i].bits) << i;
    EXPECT_EQ(stored_points(a.glyphs[i]), stored_points(b.glyphs[i])) << i;
  }
}

// Rows 100 pixels wide take 13 bytes each, so 60 glyphs of 120 rows take 93,600 bytes, past the
// 65,535 that a 16-bit offset reaches. Only that face, or one where the flag forces it, gets
// version 0x0300.
TEST(FntWriter, Writes30OnlyWhereOffsetsPassSixteenBits) {
  const struct {
    pc::FontFace face;
    bool force_v3;
    uint16_t version;
  } cases[] = {
      {raster_face(12, 9, 20), false, 0x0200},
      {raster_face(12, 9, 20), true, 0x0300},
      {raster_face(120, 100, 60), false, 0x0300},  // 60 x 13 x 120 bytes of bitmaps
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.face.pixel_height);
    // Options in order: an empty name, the swiss family and the force_v3 flag.
    auto fnt = fontgen::write_fnt(c.face, {"", fontgen::Family::swiss, c.force_v3});
    ASSERT_TRUE(fnt);
    // The version is the file's first little-endian word: the bytes 00 03 give 0x0300.
    EXPECT_EQ((*fnt)[0] | ((*fnt)[1] << 8), c.version);
    std::string error;
    auto back = pc::read_fnt(*fnt, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->version, c.version);
    expect_same_glyphs(*back, c.face);
  }
}

TEST(FntWriter, LongPenMovesAndTallCellsReadBackAsTheSamePoints) {
  // Moves beyond a byte (and one of exactly -128, the pen-up value) from a byte cell;
  // the same from a tall cell, whose coordinates are words.
  const std::vector<pc::StrokePoint> given = {{true, 300, -2}, {false, -128, 190}, {false, 0, 0},
                                              {true, 5, 5},    {false, -123, 5},   {false, -122, 6}};
  // Height 20 keeps coordinates in bytes and height 200 in words, as the comment above says.
  for (int16_t height : {int16_t{20}, int16_t{200}}) {
    SCOPED_TRACE(height);
    pc::FontFace f;
    f.name = "strokes";
    f.vector = true;
    f.pixel_height = height;
    f.first_char = f.last_char = f.default_char = 'A';
    pc::Glyph g;
    g.width = 40;
    g.strokes = given;
    f.glyphs = {g};
    auto fnt = fontgen::write_fnt(f, {});
    ASSERT_TRUE(fnt);
    auto back = pc::read_fnt(*fnt);
    ASSERT_TRUE(back);
    const auto& points = back->glyphs[0].strokes;
    // Only the tall cell promises the exact points. A byte cell may split a long move into several
    // stored steps, which the loop below accepts.
    if (height == 200) {
      EXPECT_EQ(stored_points(back->glyphs[0]), stored_points(g));
    }
    // Each point read is the next given one, or a step on the straight way to it with
    // the same pen.
    std::size_t next = 0;
    // The last given point reached, starting from the origin.
    int px = 0, py = 0;
    for (const pc::StrokePoint& p : points) {
      ASSERT_LT(next, given.size());
      const pc::StrokePoint& want = given[next];
      EXPECT_EQ(p.pen_up, want.pen_up);
      // Cross product of the wanted move and the move made so far. It is zero when p lies on the
      // line from the last reached point to the target. The bound |dx| + |dy| allows less than one
      // unit of distance from the line. Example: going from (0,0) to (300,-2), the step (127,-1)
      // gives -300 + 254 = -46, within the bound 302.
      const long cross = static_cast<long>(want.x - px) * (p.y - py) - static_cast<long>(want.y - py) * (p.x - px);
      EXPECT_LE(std::labs(cross), std::abs(want.x - px) + std::abs(want.y - py));  // off the line by under a unit
      // A point that lands on the target completes that move, and the next given point becomes the
      // target.
      if (p.x == want.x && p.y == want.y) {
        px = want.x;
        py = want.y;
        ++next;
      }
    }
    // All given points must be reached. Any extra point after the last one would already have
    // failed the ASSERT_LT above.
    EXPECT_EQ(next, given.size());
  }
}

TEST(FntWriter, ContainerAlignmentGrowsForLargeResources) {
  auto small = fontgen::write_fnt(raster_face(12, 9, 3), {});
  ASSERT_TRUE(small);
  std::vector<uint8_t> large = *small;
  // 0x110000 bytes is 0x11000 units of 16 bytes, more than the 16-bit maximum 0xFFFF, so the
  // container needs a larger alignment unit.
  large.resize(0x110000, 0);  // past what 16-byte units can address
  const auto fon = fontgen::write_fon({*small, large}, "BIG", "FONTRES 100,72,72 : big");
  std::string error;
  auto faces = pc::read_fon(fon, &error);
  ASSERT_TRUE(faces) << error;
  // Both resources, the small one and the padded one, must read back as faces.
  EXPECT_EQ(faces->size(), 2u);
}

}  // namespace
