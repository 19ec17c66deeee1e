// The registry of bitmap fonts: every .FON file that matches a pattern is read (raster
// and vector faces), set_font picks a face by its option string (t'name' typeface, hN
// height, wN width, b best fit) and text is laid out in the selected font as pixels and
// stroke segments for the drawing unit to plot.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos_files.h"
#include "pc/fon.h"

namespace pc {

// Receives the geometry of laid-out text.
class GlyphSink {
 public:
  virtual ~GlyphSink() = default;
  virtual void pixel(int x, int y) = 0;
  virtual void segment(int x0, int y0, int x1, int y1) = 0;
};

struct FontOptions {
  std::string typeface;  // empty: any
  int height = 0;        // 0: not given
  int width = 0;
  bool best_fit = false;
};

// Parses an option string; false for a malformed one. Options, in any order, letters in
// either case, blanks between them ignored: t'name' (typeface, 1 to 31 characters),
// hN and wN (1 to 32767 pixels), b (best fit). Any other character makes the string
// malformed. A repeated option overrides the earlier one.
bool parse_font_options(std::string_view options, FontOptions& out);

class Fonts {
 public:
  // Reads every file matching the DOS pattern (in the pattern's directory); returns the
  // number of fonts (faces x sizes) this call registered, 0 when none. Damaged files
  // are skipped.
  int register_fonts(DosFiles& files, std::string_view dos_pattern);
  // 0 when a font was selected; a negative value otherwise (the selection stays):
  // kMalformedOptions or kNoFontFits.
  //
  // The face is chosen among the registered fonts of the typeface (by name, case
  // ignored; any typeface when none is named):
  //  - a raster font of exactly the asked height (the nearest average width to an
  //    asked width among several);
  //  - else a vector font, scaled to the asked height and width (the missing one of
  //    the two in proportion; the design size when neither is asked);
  //  - else, with best fit, the raster font of the nearest height not above the asked
  //    one, or the smallest raster font when all are taller;
  //  - without a height the smallest raster font (or the vector font) is taken.
  // Without best fit a raster font must have the asked height exactly.
  int set_font(std::string_view options);
  static constexpr int kMalformedOptions = -1;
  static constexpr int kNoFontFits = -2;
  bool has_selection() const;
  // Lays out text with its top-left corner at (x, y); returns its width in pixels.
  // Characters outside the font are drawn as its default character. Nothing is drawn
  // (and 0 returned) without a selected font.
  int draw_text(std::string_view cp866, int x, int y, GlyphSink& sink) const;
  int text_width(std::string_view cp866) const;
  // Name and pixel height (scaled, for a vector face) of the selected font.
  std::string selected_name() const;
  int selected_height() const;

 private:
  std::shared_ptr<const FontFace> choose(const FontOptions& options, double& scale_x, double& scale_y) const;
  // The glyph of c in the selected face, its default character's when c is outside.
  const Glyph* glyph_for(uint8_t c) const;

  std::vector<std::shared_ptr<const FontFace>> faces_;
  std::shared_ptr<const FontFace> selected_;
  double scale_x_ = 1.0, scale_y_ = 1.0;  // vector faces are scaled to the asked size
};

}  // namespace pc
