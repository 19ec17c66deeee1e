/*
 * Loads every face from the .FON files matching a DOS pattern into a shared list, selects one by
 * an option string and lays out text in it. set_font parses the options, and choose picks a raster
 * face by height or a scaled vector face. Only a successful choice replaces the selection and its
 * scales. draw_text and text_width walk the same per-glyph advances, so a measured width matches
 * what is drawn.
 */
#include "pc/fonts.h"

#include <cmath>
#include <cstdlib>

namespace pc {

namespace {

constexpr std::size_t kMaxTypefaceName = 31;
constexpr int kMaxOptionNumber = 32767;
// A .FON larger than this is not a font file.
constexpr std::size_t kMaxFontFileSize = 8u << 20;

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// Reads "N" at pos (1..kMaxOptionNumber); pos moves past the digits.
bool parse_number(std::string_view s, std::size_t& pos, int& out) {
  std::size_t start = pos;
  long value = 0;
  while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
    value = value * 10 + (s[pos] - '0');
    // Checked on every digit, so a long run of digits stops before the long can overflow; "h32768"
    // fails here.
    if (value > kMaxOptionNumber) return false;
    ++pos;
  }
  // No digits, or a value of zero, is refused: "h" and "h0" both fail.
  if (pos == start || value == 0) return false;
  out = static_cast<int>(value);
  return true;
}

std::optional<std::vector<uint8_t>> read_whole_file(const DosFilePtr& file) {
  std::vector<uint8_t> bytes;
  uint8_t buffer[16384];
  for (;;) {
    std::size_t n = file->read(buffer, sizeof buffer);
    if (n == 0) break;
    // Checked before appending, so no more than the 8 MiB limit is ever held; a file of exactly
    // that size is accepted.
    if (bytes.size() + n > kMaxFontFileSize) return std::nullopt;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  return bytes;
}

// The part of a DOS pattern up to its last separator ("" for none).
std::string_view directory_of(std::string_view pattern) {
  // A colon counts only as a drive letter's: "C:*.FON" gives "C:", and "FONTS\*.FON" gives
  // "FONTS\".
  std::size_t cut = std::string_view::npos;
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] == '\\' || pattern[i] == '/' || (i == 1 && pattern[i] == ':')) cut = i;
  return cut == std::string_view::npos ? std::string_view{} : pattern.substr(0, cut + 1);
}

}  // namespace

bool parse_font_options(std::string_view s, FontOptions& out) {
  // Parsed into a local copy so that out stays untouched when the string turns out malformed.
  FontOptions parsed;
  std::size_t pos = 0;
  while (pos < s.size()) {
    const char option = lower(s[pos++]);
    switch (option) {
      case ' ':
      case '\t': break;
      case 't': {
        // The quote must follow the t at once; "t 'x'" is malformed.
        if (pos >= s.size() || s[pos] != '\'') return false;
        const std::size_t close = s.find('\'', pos + 1);
        if (close == std::string_view::npos) return false;
        std::string_view name = s.substr(pos + 1, close - pos - 1);
        if (name.empty() || name.size() > kMaxTypefaceName) return false;
        parsed.typeface = std::string(name);
        pos = close + 1;
        break;
      }
      case 'h':
        if (!parse_number(s, pos, parsed.height)) return false;
        break;
      case 'w':
        if (!parse_number(s, pos, parsed.width)) return false;
        break;
      case 'b': parsed.best_fit = true; break;
      default: return false;
    }
  }
  out = std::move(parsed);
  return true;
}

int Fonts::register_fonts(DosFiles& files, std::string_view dos_pattern) {
  const std::string directory(directory_of(dos_pattern));
  int registered = 0;
  FindData found;
  for (bool more = files.find_first(dos_pattern, found); more; more = files.find_next(found)) {
    // Found names carry no path, so each is opened relative to the pattern's directory;
    // unreadable, oversize or damaged files are skipped without notice.
    DosFilePtr file = files.open_binary(directory + found.name());
    if (!file) continue;
    auto bytes = read_whole_file(file);
    if (!bytes) continue;
    auto faces = read_fon(*bytes);
    if (!faces) continue;
    for (auto& face : *faces) {
      faces_.push_back(std::make_shared<const FontFace>(std::move(face)));
      ++registered;
    }
  }
  return registered;
}

std::shared_ptr<const FontFace> Fonts::choose(const FontOptions& o, double& scale_x, double& scale_y) const {
  std::vector<std::shared_ptr<const FontFace>> raster;
  std::shared_ptr<const FontFace> vector;
  for (const auto& face : faces_) {
    if (!o.typeface.empty() && !same_name(face->name, o.typeface)) continue;
    if (face->vector) {
      // Only the first vector face of the typeface, in registration order, is ever used.
      if (!vector) vector = face;
    } else {
      raster.push_back(face);
    }
  }
  scale_x = scale_y = 1.0;

  // Among raster faces of one height: the nearest average width to the asked one.
  auto pick_height = [&](int height) {
    std::shared_ptr<const FontFace> best;
    for (const auto& face : raster) {
      if (face->pixel_height != height) continue;
      // Without an asked width the first face of that height wins. With one, a later face replaces
      // it only when strictly nearer: for w8, average widths 7 then 9 keep the 7.
      if (!best || (o.width != 0 && std::abs(face->average_width - o.width) < std::abs(best->average_width - o.width)))
        best = face;
    }
    return best;
  };
  auto smallest_height = [&] {
    int smallest = 0;
    for (const auto& face : raster)
      if (smallest == 0 || face->pixel_height < smallest) smallest = face->pixel_height;
    return smallest;
  };

  if (o.height != 0)
    if (auto exact = pick_height(o.height)) return exact;
  // A vector face is taken when a height was asked and no raster face has it exactly, or when
  // there is no raster face at all.
  if (vector && (o.height != 0 || raster.empty())) {
    // The missing dimension follows the given one: a design height of 20 with h30 gives scale_y
    // 1.5 and, without w, scale_x 1.5 too.
    if (o.height != 0) scale_y = static_cast<double>(o.height) / vector->pixel_height;
    if (o.width != 0 && vector->average_width > 0) scale_x = static_cast<double>(o.width) / vector->average_width;
    if (o.height == 0 && o.width != 0) scale_y = scale_x;
    if (o.height != 0 && o.width == 0) scale_x = scale_y;
    return vector;
  }
  if (raster.empty()) return nullptr;
  if (o.height == 0) return pick_height(smallest_height());
  // Without best fit an inexact height fails, even though raster faces exist.
  if (!o.best_fit) return nullptr;
  // Only heights strictly below the asked one count, since an exact match was already tried. With
  // faces 8, 12 and 16, h14 picks 12, while h6 finds none and falls back to 8.
  int below = 0;
  for (const auto& face : raster)
    if (face->pixel_height < o.height && face->pixel_height > below) below = face->pixel_height;
  return pick_height(below != 0 ? below : smallest_height());
}

int Fonts::set_font(std::string_view options) {
  FontOptions parsed;
  if (!parse_font_options(options, parsed)) return kMalformedOptions;
  double scale_x = 1.0, scale_y = 1.0;
  auto face = choose(parsed, scale_x, scale_y);
  if (!face) return kNoFontFits;
  // The selection and its scales change together, and only after a face was found.
  selected_ = std::move(face);
  scale_x_ = scale_x;
  scale_y_ = scale_y;
  return 0;
}

bool Fonts::has_selection() const { return selected_ != nullptr; }

const Glyph* Fonts::glyph_for(uint8_t c) const {
  // Callers check selected_ first; default_char always lies in the face's range because read_fnt
  // checks it.
  const Glyph* g = selected_->glyph(c);
  return g ? g : selected_->glyph(selected_->default_char);
}

int Fonts::draw_text(std::string_view cp866, int x, int y, GlyphSink& sink) const {
  if (!selected_) return 0;
  const FontFace& face = *selected_;
  double pen = 0.0;  // vector advances stay fractional so that long texts do not drift
  for (char ch : cp866) {
    const Glyph* g = glyph_for(static_cast<uint8_t>(ch));
    if (!g) continue;
    if (face.vector) {
      // Each point is rounded from the fractional pen plus its scaled offset, so rounding errors
      // do not build up across glyphs.
      auto at_x = [&](int16_t px) { return x + static_cast<int>(std::lround(pen + px * scale_x_)); };
      auto at_y = [&](int16_t py) { return y + static_cast<int>(std::lround(py * scale_y_)); };
      int cx = at_x(0), cy = at_y(0);
      for (const StrokePoint& p : g->strokes) {
        const int nx = at_x(p.x), ny = at_y(p.y);
        if (!p.pen_up) sink.segment(cx, cy, nx, ny);
        cx = nx;
        cy = ny;
      }
      pen += g->width * scale_x_;
    } else {
      const int left = x + static_cast<int>(pen);
      for (int row = 0; row < face.pixel_height; ++row)
        for (int col = 0; col < g->width; ++col)
          if (g->pixel(col, row)) sink.pixel(left + col, y + row);
      pen += g->width;
    }
  }
  return static_cast<int>(std::lround(pen));
}

int Fonts::text_width(std::string_view cp866) const {
  if (!selected_) return 0;
  // Uses the same advances and final rounding as draw_text, so both return the same width.
  double pen = 0.0;
  for (char ch : cp866)
    if (const Glyph* g = glyph_for(static_cast<uint8_t>(ch))) pen += selected_->vector ? g->width * scale_x_ : g->width;
  return static_cast<int>(std::lround(pen));
}

std::string Fonts::selected_name() const { return selected_ ? selected_->name : std::string(); }

int Fonts::selected_height() const {
  if (!selected_) return 0;
  // choose sets scale_y_ to 1 for raster faces, so for them this is the cell height unchanged.
  return static_cast<int>(std::lround(selected_->pixel_height * scale_y_));
}

}  // namespace pc
