// The font registry: option strings, registration from DOS directories, the best-fit
// choice and the layout of text, on the station's generated fonts.
#include "pc/fonts.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "support/test_station.h"

namespace {

namespace fs = std::filesystem;

const fs::path kStation = VFS_STATION_DIR;
// Registration is checked against the faces read directly from these files.
const char* const kFontFiles[] = {"HELV.FON", "TMSRMN.FON", "COURIER.FON", "MODERN.FON", "SCRIPT.FON", "ROMAN.FON"};

// A missing file yields an empty string, which read_fon refuses, so faces_of returns no faces.
std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Faces read straight from the file, bypassing the registry, as the reference the tests compare
// against; empty when the file does not read.
std::vector<pc::FontFace> faces_of(const char* file) {
  const std::string bytes = file_bytes(kStation / file);
  auto faces = pc::read_fon(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  return faces ? *faces : std::vector<pc::FontFace>{};
}

// Pixels are kept as a set, so order and repeats don't matter; segments keep their drawing order
// and are compared exactly.
struct Recorder : pc::GlyphSink {
  std::set<std::pair<int, int>> pixels;
  std::vector<std::array<int, 4>> segments;
  void pixel(int x, int y) override { pixels.insert({x, y}); }
  void segment(int x0, int y0, int x1, int y1) override { segments.push_back({x0, y0, x1, y1}); }
};

// Letters may come in any order and case, with spaces between; a later h replaces an earlier one
// ("h12h14" gives 14); the typeface keeps the case it is given; an empty string leaves every field
// zero and best fit off.
TEST(FontOptions, ParsesOptionsInAnyOrderAndCase) {
  const struct {
    const char* text;
    const char* typeface;
    int height, width;
    bool best_fit;
  } cases[] = {
      {"t'helv'h30w20b", "helv", 30, 20, true},
      {"bw6h8t'helv'", "helv", 8, 6, true},
      {"T'Tms Rmn'H12", "Tms Rmn", 12, 0, false},
      {" t'courier' h10 ", "courier", 10, 0, false},
      {"h12h14", "", 14, 0, false},
      {"", "", 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    pc::FontOptions o;
    ASSERT_TRUE(pc::parse_font_options(c.text, o));
    EXPECT_EQ(o.typeface, c.typeface);
    EXPECT_EQ(o.height, c.height);
    EXPECT_EQ(o.width, c.width);
    EXPECT_EQ(o.best_fit, c.best_fit);
  }
}

// Refused: unclosed quotes, an empty name, h with no number or a letter, a zero, 40000 or negative
// size, an unknown letter, a stray letter after valid options, b followed by a digit, and a
// 35-character name.
TEST(FontOptions, RejectsMalformedStrings) {
  for (const char* text : {"t'helv", "t helv'", "t''", "h", "hx", "h0", "h40000", "w-1", "x", "t'helv'h30w20bz", "b1",
                           "t'a name longer than thirty-one chars'"}) {
    pc::FontOptions o;
    EXPECT_FALSE(pc::parse_font_options(text, o)) << text;
  }
}

class StationFonts : public ::testing::Test {
 protected:
  // Every .FON in the station directory is registered before each test; registered keeps the count
  // returned.
  void SetUp() override { registered = fonts.register_fonts(dos, "*.FON"); }
  pc::DosFiles dos{kStation};
  pc::Fonts fonts;
  int registered = 0;
};

// The count must equal the faces of all six files together, and registering must not select a
// font.
TEST_F(StationFonts, RegistersEveryFaceAndSizeOfEveryFile) {
  std::size_t expected = 0;
  for (const char* file : kFontFiles) {
    auto faces = faces_of(file);
    EXPECT_FALSE(faces.empty()) << file;
    expected += faces.size();
  }
  EXPECT_EQ(registered, static_cast<int>(expected));
  EXPECT_FALSE(fonts.has_selection());
}

// With b the tallest size not above the request wins (h29 gets 24, since 30 is too tall; h100 gets
// 48); when every size is taller the smallest wins; names match in any case; a vector face takes
// the height asked.
TEST_F(StationFonts, ChoosesTheFaceByNameAndTheNearestSizeNotTaller) {
  const struct {
    const char* options;
    const char* name;
    int height;
  } cases[] = {
      {"t'helv'h30w20b", "helv", 30},  // what start-up asks for
      {"t'helv'h8w6b", "helv", 8},     // the ring labels
      {"t'helv'h29b", "helv", 24},
      {"t'helv'h31b", "helv", 30},
      {"t'helv'h7b", "helv", 8},  // all taller: the smallest
      {"t'helv'h100b", "helv", 48},
      {"t'HELV'h12", "helv", 12},  // exact size without best fit
      {"t'tms rmn'h16b", "tms rmn", 16},
      {"t'courier'h21w12b", "courier", 20},
      {"t'helv'", "helv", 8},          // no height: the smallest
      {"t'modern'h60", "modern", 60},  // vector faces scale to any height
      {"t'Script'h10b", "script", 10},
      {"t'roman'h32w20b", "roman", 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    ASSERT_EQ(fonts.set_font(c.options), 0);
    EXPECT_EQ(fonts.selected_name(), c.name);
    EXPECT_EQ(fonts.selected_height(), c.height);
  }
}

// Both kinds of failure, malformed text and no fitting face, must leave helv 30 selected.
TEST_F(StationFonts, FailuresKeepThePreviousSelection) {
  ASSERT_EQ(fonts.set_font("t'helv'h30w20b"), 0);
  const struct {
    const char* options;
    int result;
  } cases[] = {
      {"t'helv'h29", pc::Fonts::kNoFontFits},  // no exact size without best fit
      {"t'arial'h30b", pc::Fonts::kNoFontFits},
      {"t'helv'h30x", pc::Fonts::kMalformedOptions},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fonts.set_font(c.options), c.result) << c.options;
    EXPECT_EQ(fonts.selected_name(), "helv");
    EXPECT_EQ(fonts.selected_height(), 30);
  }
}

// The y given is the top of the cell, not the baseline; byte 1 lies outside the font, so it draws
// the default glyph, and the advance is the sum of both widths.
TEST_F(StationFonts, RasterTextIsTheGlyphBitsFromTheTopLeftCorner) {
  ASSERT_EQ(fonts.set_font("t'helv'h30b"), 0);
  const pc::FontFace* face = nullptr;
  auto helv = faces_of("HELV.FON");
  for (const auto& f : helv)
    if (f.pixel_height == 30) face = &f;
  ASSERT_NE(face, nullptr);
  const pc::Glyph& a = *face->glyph('A');
  const pc::Glyph& fallback = *face->glyph(face->default_char);

  std::set<std::pair<int, int>> expected;
  // Each set bit lands at (left + x, 50 + y).
  auto place = [&](const pc::Glyph& g, int left) {
    for (int y = 0; y < face->pixel_height; ++y)
      for (int x = 0; x < g.width; ++x)
        if (g.pixel(x, y)) expected.insert({left + x, 50 + y});
  };
  place(a, 100);
  place(fallback, 100 + a.width);  // byte 1 lies outside the font

  Recorder r;
  const std::string text = "A\x01";
  EXPECT_EQ(fonts.draw_text(text, 100, 50, r), a.width + fallback.width);
  EXPECT_EQ(fonts.text_width(text), a.width + fallback.width);
  EXPECT_FALSE(r.pixels.empty());
  EXPECT_EQ(r.pixels, expected);
  EXPECT_TRUE(r.segments.empty());
}

TEST_F(StationFonts, VectorTextIsScaledSegments) {
  auto modern = faces_of("MODERN.FON");
  ASSERT_EQ(modern.size(), 1u);
  const pc::FontFace& face = modern[0];
  const pc::Glyph& a = *face.glyph('A');
  // Asking for twice the native height scales every stroke point by 2 about the origin (10, 20).
  ASSERT_EQ(fonts.set_font("t'modern'h" + std::to_string(face.pixel_height * 2)), 0);

  std::vector<std::array<int, 4>> expected;
  // The pen starts at the origin; a pen-up point only moves it, a drawn point adds a segment from
  // the previous position.
  int px = 10, py = 20;
  for (const pc::StrokePoint& p : a.strokes) {
    const int x = 10 + 2 * p.x, y = 20 + 2 * p.y;
    if (!p.pen_up) expected.push_back({px, py, x, y});
    px = x;
    py = y;
  }
  Recorder r;
  EXPECT_EQ(fonts.draw_text("A", 10, 20, r), 2 * a.width);
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(r.segments, expected);
  EXPECT_TRUE(r.pixels.empty());

  // A width of its own stretches only the horizontal.
  const std::string wide = "w" + std::to_string(face.average_width * 3);
  // Three times the average width at the native height: widths triple while the height stays the
  // same.
  ASSERT_EQ(fonts.set_font("t'modern'h" + std::to_string(face.pixel_height) + wide), 0);
  EXPECT_EQ(fonts.text_width("A"), 3 * a.width);
  EXPECT_EQ(fonts.selected_height(), face.pixel_height);
}

// Neither an empty directory nor one holding only a non-font file registers anything, so set_font
// fails and nothing is selected.
TEST(FontRegistry, ADirectoryWithoutFontsRegistersNone) {
  testing_support::TempDir dir;
  pc::DosFiles dos(dir.path());
  pc::Fonts fonts;
  EXPECT_EQ(fonts.register_fonts(dos, "*.FON"), 0);
  dir.write("README.TXT", "no fonts here");
  EXPECT_EQ(fonts.register_fonts(dos, "*.FON"), 0);
  EXPECT_EQ(fonts.set_font("t'helv'h30w20b"), pc::Fonts::kNoFontFits);
  EXPECT_FALSE(fonts.has_selection());
}

// The half file and the junk with an MZ signature add nothing, so the count equals HELV's faces
// alone.
TEST(FontRegistry, DamagedFilesAreSkippedAndGoodOnesRegister) {
  const std::string helv = file_bytes(kStation / "HELV.FON");
  const auto sizes = faces_of("HELV.FON").size();
  ASSERT_GT(sizes, 0u);
  testing_support::TempDir dir;
  dir.write("BAD.FON", helv.substr(0, helv.size() / 2));
  dir.write("GOOD.FON", helv);
  dir.write("JUNK.FON", "MZ not really a font");
  pc::DosFiles dos(dir.path());
  pc::Fonts fonts;
  EXPECT_EQ(fonts.register_fonts(dos, "*.FON"), static_cast<int>(sizes));
  EXPECT_EQ(fonts.set_font("t'helv'h30w20b"), 0);
}

// The pattern is in DOS form, upper case with a backslash, while the directory and file on the
// host are lower case; one face must still register.
TEST(FontRegistry, ThePatternsDirectoryIsSearched) {
  testing_support::TempDir dir;
  fs::create_directory(dir.path() / "fonts");
  fs::copy_file(kStation / "MODERN.FON", dir.path() / "fonts" / "modern.fon");
  pc::DosFiles dos(dir.path());
  pc::Fonts fonts;
  EXPECT_EQ(fonts.register_fonts(dos, "FONTS\\*.FON"), 1);
  EXPECT_EQ(fonts.set_font("t'modern'h20"), 0);
}

}  // namespace
