// Text on graphics screens: text cells drawn with the PC font at the text position, and
// text in the selected .FON font at the current graphics position.
#include <algorithm>
#include <cstring>

#include "pc/cell_font.h"
#include "pc/pc.h"

namespace pc {

namespace {

// Draws one cell: the glyph in the foreground colour on palette index 0, opaque.
void draw_cell(Video& video, const CellFont& font, int cell_height, int column, int row, uint8_t ch, uint8_t fg) {
  const std::size_t width = static_cast<std::size_t>(video.width());
  const uint8_t* glyph = font.glyph(ch);
  const int top = (row - 1) * cell_height;
  for (int line = 0; line < cell_height && top + line < video.height(); ++line) {
    const uint8_t bits = line < font.height ? glyph[line] : 0;
    uint8_t* out = video.pixels().data() + static_cast<std::size_t>(top + line) * width +
                   static_cast<std::size_t>((column - 1) * 8);
    for (int x = 0; x < 8; ++x) out[x] = ((bits << x) & 0x80) ? fg : uint8_t{0};
  }
}

// Moves the picture up by one row of cells and clears the freed row, as the screen
// scrolls when text goes past its last row.
void scroll_up(Video& video, int cell_height) {
  std::vector<uint8_t>& px = video.pixels();
  const std::size_t shift = static_cast<std::size_t>(cell_height) * static_cast<std::size_t>(video.width());
  const std::size_t text_area = static_cast<std::size_t>(video.height() / cell_height) * shift;
  std::memmove(px.data(), px.data() + shift, text_area - shift);
  std::fill(px.begin() + static_cast<std::ptrdiff_t>(text_area - shift),
            px.begin() + static_cast<std::ptrdiff_t>(text_area), uint8_t{0});
}

// Hands the glyphs of a .FON font to the drawing unit: solid pixels and strokes in the
// current colour, clipped, whatever the line style.
class PlotSink : public GlyphSink {
 public:
  explicit PlotSink(Draw& draw) : draw_(draw) {}
  void pixel(int x, int y) override { draw_.plot_solid(x, y); }
  void segment(int x0, int y0, int x1, int y1) override { draw_.solid_line(x0, y0, x1, y1); }

 private:
  Draw& draw_;
};

}  // namespace

void Pc::draw_text_cells(std::string_view cp866) {
  const int cell_height = video_.mode().cell_height;
  const CellFont& font = cell_font(cell_height);
  const int rows = std::max(1, video_.height() / cell_height);
  const int columns = std::max(1, video_.width() / 8);
  const auto fg = static_cast<uint8_t>(text_.text_color() & 0x0F);
  int row = std::clamp(text_.row(), 1, rows);
  int column = std::clamp(text_.column(), 1, columns);
  auto new_line = [&] {
    column = 1;
    if (row < rows)
      ++row;
    else
      scroll_up(video_, cell_height);
  };
  for (char c : cp866) {
    const auto b = static_cast<uint8_t>(c);
    if (b == '\n') {
      new_line();
    } else if (b == '\r') {
      column = 1;
    } else {
      draw_cell(video_, font, cell_height, column, row, b, fg);
      if (++column > columns) new_line();
    }
  }
  text_.set_position(row, column, rows, columns);
}

void Pc::output_font_text(std::string_view cp866) {
  if (!video_.graphics()) return;
  PlotSink sink(draw_);
  const Point at = draw_.current_position();
  const int width = fonts_.draw_text(cp866, at.x, at.y, sink);
  draw_.move_to(at.x + width, at.y);
}

}  // namespace pc
