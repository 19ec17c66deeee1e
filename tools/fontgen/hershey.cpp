/*
 * Turns Hershey stroke fonts in the .jhf text form into vector faces. read_jhf reads the file line
 * by line. It drops a trailing carriage return and skips empty lines, then hands each line to
 * parse_line, which yields the margins and the polylines. build_vector_face takes one optional
 * glyph per character of the range and fills the gaps with the default character's glyph. It then
 * moves every point so that the left margin is x = 0 and kHersheyCellTop is y = 0.
 */
#include "fontgen/hershey.h"

#include <algorithm>

namespace fontgen {

namespace {

// The glyph number field is skipped unread; only the pair count is parsed.
constexpr std::size_t kNumberWidth = 5, kCountWidth = 3;
constexpr int kOrigin = 'R';

std::nullopt_t fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return std::nullopt;
}

std::optional<HersheyGlyph> parse_line(const std::string& line) {
  // The shortest line that can pass holds the number field, the count field and the one margins
  // pair.
  if (line.size() < kNumberWidth + kCountWidth + 2) return std::nullopt;
  int pairs = 0;
  bool digits = false;
  for (char c : line.substr(kNumberWidth, kCountWidth)) {
    // Spaces are allowed only before the first digit, so "  9" reads as 9, while " 9 " is refused
    // because its trailing space is not a digit.
    if (c == ' ' && !digits) continue;
    if (c < '0' || c > '9') return std::nullopt;
    pairs = pairs * 10 + (c - '0');
    digits = true;
  }
  const std::string data = line.substr(kNumberWidth + kCountWidth);
  // The count includes the margins pair, so the data needs 2 * pairs characters; any characters
  // past that are ignored.
  if (!digits || pairs < 1 || data.size() < static_cast<std::size_t>(pairs) * 2) return std::nullopt;
  HersheyGlyph g;
  g.left = data[0] - kOrigin;
  g.right = data[1] - kOrigin;
  bool pen_down = false;
  // Pair 0 holds the margins, so strokes start at pair 1; a " R" pair ends the current polyline
  // and the next pair starts a new one.
  for (int i = 1; i < pairs; ++i) {
    const char a = data[static_cast<std::size_t>(2 * i)], b = data[static_cast<std::size_t>(2 * i + 1)];
    if (a == ' ' && b == 'R') {
      pen_down = false;
      continue;
    }
    if (!pen_down) g.strokes.emplace_back();
    g.strokes.back().emplace_back(a - kOrigin, b - kOrigin);
    pen_down = true;
  }
  return g;
}

}  // namespace

std::optional<std::vector<HersheyGlyph>> read_jhf(std::istream& in, std::string* error) {
  std::vector<HersheyGlyph> glyphs;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Empty lines still advance `number`, so the error message names the line's true position in
    // the file.
    if (line.empty()) continue;
    auto g = parse_line(line);
    if (!g) return fail(error, "line " + std::to_string(number) + " is not a glyph");
    glyphs.push_back(std::move(*g));
  }
  return glyphs;
}

std::optional<pc::FontFace> build_vector_face(const VectorRequest& r, std::string* error) {
  const std::size_t count = static_cast<std::size_t>(r.last_char - r.first_char) + 1;
  if (r.first_char > r.last_char || r.glyphs.size() != count) return fail(error, "glyphs do not match the range");
  if (r.default_char < r.first_char || r.default_char > r.last_char) return fail(error, "bad default character");
  // Every empty slot takes this glyph, so it must exist even when no slot is empty.
  const auto& fallback = r.glyphs[r.default_char - r.first_char];
  if (!fallback) return fail(error, "no glyph for the default character");

  pc::FontFace f;
  f.name = r.name;
  f.vector = true;
  f.points = kHersheyCellHeight;
  f.pixel_height = kHersheyCellHeight;
  f.ascent = kHersheyBaseline - kHersheyCellTop;
  f.first_char = r.first_char;
  f.last_char = r.last_char;
  f.default_char = r.default_char;
  f.charset = 255;
  for (const auto& source : r.glyphs) {
    const HersheyGlyph& h = source ? *source : *fallback;
    pc::Glyph g;
    // Width is the margin span, with a reversed pair clamped to 0. The first point of each
    // polyline gets pen_up. Points move to the cell's corner, so the baseline y = 9 becomes 25,
    // which is also the ascent.
    g.width = static_cast<int16_t>(std::max(0, h.right - h.left));
    for (const auto& line : h.strokes)
      for (std::size_t i = 0; i < line.size(); ++i)
        g.strokes.push_back({i == 0, static_cast<int16_t>(line[i].first - h.left),
                             static_cast<int16_t>(line[i].second - kHersheyCellTop)});
    f.max_width = std::max(f.max_width, g.width);
    f.glyphs.push_back(std::move(g));
  }
  // The average width comes from 'x' when the face has that glyph, and from the widest glyph
  // otherwise.
  const pc::Glyph* x = f.glyph('x');
  f.average_width = x ? x->width : f.max_width;
  return f;
}

}  // namespace fontgen
