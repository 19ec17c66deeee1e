/*
 * Turns an outline font into a bitmap face for a range of code page 866 characters.
 * render_raster_face checks the request, opens the font through FreeType with unique_ptr owners so
 * every early return releases it, and picks the em size with em_pixels_for_height. It then calls
 * render_glyph once per character, mapped to Unicode. Characters that fail to render take a copy
 * of the default character's glyph, and the widths are summarised last.
 */
#include "fontgen/raster_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>

#include "pc/cp866.h"

namespace fontgen {

namespace {

constexpr uint8_t kCharsetOem = 255;

struct LibraryDeleter {
  void operator()(FT_Library l) const { FT_Done_FreeType(l); }
};
struct FaceDeleter {
  void operator()(FT_Face f) const { FT_Done_Face(f); }
};
using Library = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter>;
using Face = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

// Converts to whichever std::optional the caller returns; the message is written only when the
// caller passed a string.
std::nullopt_t fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return std::nullopt;
}

// Font units to whole pixels, rounded to nearest: 1854 units at em 14 with 2048 per em is 12.67,
// so 13.
int round_units(long units, int em_pixels, int units_per_em) {
  return static_cast<int>(std::lround(static_cast<double>(units) * em_pixels / units_per_em));
}

// Monochrome rows pack eight pixels per byte, leftmost pixel in the top bit, and each row starts
// `pitch` bytes after the previous one; column 10 reads bit 5 of byte 1.
bool bitmap_bit(const FT_Bitmap& b, unsigned row, unsigned col) {
  const unsigned char* line = b.buffer + static_cast<std::ptrdiff_t>(row) * b.pitch;
  return (line[col / 8] >> (7 - col % 8)) & 1;
}

// The glyph of one Unicode character, placed in the cell; nothing when the font lacks it.
std::optional<pc::Glyph> render_glyph(FT_Face face, char32_t code, int height, int ascent, bool fixed_pitch,
                                      int fixed_advance) {
  const FT_UInt index = FT_Get_Char_Index(face, code);
  // Index 0 is FreeType's missing glyph; returning nothing lets the caller substitute the default
  // character.
  if (index == 0) return std::nullopt;
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) return std::nullopt;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.rows > 0 && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return std::nullopt;
  // The advance is in 26.6 fixed point; adding 32 before the shift rounds, so 577 becomes 9
  // pixels.
  const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
  const int left = slot->bitmap_left;
  const int ink = static_cast<int>(bitmap.width);

  int shift = 0, width = advance;
  if (fixed_pitch) {
    width = fixed_advance;
  } else {
    // Ink left of the origin moves the whole glyph right: advance 7, left -1 and ink 9 give shift
    // 1 and width 9.
    shift = std::max(0, -left);
    width = std::max(advance + shift, left + shift + ink);
  }
  width = std::clamp(width, 1, pc::kMaxGlyphWidth);

  pc::Glyph g;
  g.width = static_cast<int16_t>(width);
  g.bits.assign(static_cast<std::size_t>(width * height), 0);
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    // The bitmap's top row lies bitmap_top rows above the baseline, which is row `ascent` of the
    // cell; rows outside the cell are cut.
    const int y = ascent - slot->bitmap_top + static_cast<int>(row);
    if (y < 0 || y >= height) continue;
    for (unsigned col = 0; col < bitmap.width; ++col) {
      const int x = left + shift + static_cast<int>(col);
      if (x < 0 || x >= width || !bitmap_bit(bitmap, row, col)) continue;
      g.bits[static_cast<std::size_t>(y * width + x)] = 1;
    }
  }
  return g;
}

}  // namespace

// Keeps the largest em from 1 to four times the height that fits. The descender is negative, hence
// the negation. With 2048 units, ascender 1854, descender -434 and height 16, em 14 gives 13 + 3 =
// 16 rows and em 15 gives 14 + 3 = 17, so 14. Returns 1 when nothing fits.
int em_pixels_for_height(int units_per_em, int ascender, int descender, int pixel_height) {
  int best = 1;
  for (int em = 1; em <= 4 * pixel_height; ++em)
    if (round_units(ascender, em, units_per_em) + round_units(-descender, em, units_per_em) <= pixel_height) best = em;
  return best;
}

std::optional<pc::FontFace> render_raster_face(const RasterRequest& r, std::string* error) {
  if (r.pixel_height < 1 || r.pixel_height > pc::kMaxFontPixelHeight) return fail(error, "cell height out of range");
  if (r.first_char > r.last_char || r.default_char < r.first_char || r.default_char > r.last_char)
    return fail(error, "bad character range");
  FT_Library raw_library = nullptr;
  if (FT_Init_FreeType(&raw_library)) return fail(error, "FreeType did not start");
  Library library(raw_library);
  FT_Face raw_face = nullptr;
  if (FT_New_Face(library.get(), r.outline_path.c_str(), 0, &raw_face))
    return fail(error, "cannot open " + r.outline_path);
  // Declared after `library`, so the face is released before the library that created it.
  Face face(raw_face);
  if (!FT_IS_SCALABLE(raw_face)) return fail(error, r.outline_path + " is not an outline font");

  const int em = em_pixels_for_height(raw_face->units_per_EM, raw_face->ascender, raw_face->descender, r.pixel_height);
  if (FT_Set_Pixel_Sizes(raw_face, 0, static_cast<FT_UInt>(em))) return fail(error, "cannot set the size");
  // Rounded as in the search, so ascent plus descent never exceeds the height; any spare row goes
  // to the ascent.
  const int descent = round_units(-raw_face->descender, em, raw_face->units_per_EM);
  const bool fixed_pitch = FT_IS_FIXED_WIDTH(raw_face);

  pc::FontFace f;
  f.name = r.name;
  f.points = static_cast<int16_t>(em);
  f.pixel_height = static_cast<int16_t>(r.pixel_height);
  f.ascent = static_cast<int16_t>(r.pixel_height - descent);
  f.first_char = r.first_char;
  f.last_char = r.last_char;
  f.default_char = r.default_char;
  f.charset = kCharsetOem;

  int fixed_advance = 0;
  if (fixed_pitch) {
    // A fixed-pitch cell takes the rounded advance of 'x'; every glyph gets that width and
    // overhangs are cut.
    if (FT_Load_Char(raw_face, 'x', FT_LOAD_TARGET_MONO)) return fail(error, "the font has no x");
    fixed_advance = static_cast<int>((raw_face->glyph->advance.x + 32) >> 6);
  }
  std::vector<std::optional<pc::Glyph>> rendered;
  for (int c = r.first_char; c <= r.last_char; ++c)
    rendered.push_back(render_glyph(raw_face, pc::cp866_to_unicode(static_cast<uint8_t>(c)), r.pixel_height, f.ascent,
                                    fixed_pitch, fixed_advance));
  const auto& fallback = rendered[r.default_char - r.first_char];
  if (!fallback) return fail(error, "the font lacks the default character");
  for (auto& g : rendered) f.glyphs.push_back(g ? *g : *fallback);

  for (const auto& g : f.glyphs) f.max_width = std::max(f.max_width, g.width);
  // When f.glyph('x') gives null, the average width falls back to the widest glyph.
  const pc::Glyph* x = f.glyph('x');
  f.average_width = x ? x->width : f.max_width;
  f.pixel_width = static_cast<int16_t>(fixed_pitch ? fixed_advance : 0);
  return f;
}

}  // namespace fontgen
