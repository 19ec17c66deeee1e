#include "ui/guide_pages.h"

#include "base/text_window.h"
#include "station.h"

namespace vfs {

namespace {

constexpr int16_t kPageAttr = 120;      // dark grey on light grey
constexpr int16_t kEmphasisAttr = 112;  // black on light grey
constexpr std::size_t kLineChars = 74;  // what fits inside the page window
constexpr int kLastRow = 23;            // row 24 is the key bar

// One line without its line feed, cut to what fits the window; false at the end. A
// line is a zero-terminated text: what follows a NUL byte on its line is not drawn.
bool read_page_line(pc::DosFile& f, std::string& line) {
  line.clear();
  int c = f.getc();
  if (c < 0) return false;
  for (; c >= 0 && c != '\n'; c = f.getc()) {
    if (c == 0 || line.size() == kLineChars) {
      f.skip_until('\n');  // the text ends at a NUL, and the rest of a long line is never shown
      break;
    }
    line.push_back(static_cast<char>(c));
  }
  return true;
}

}  // namespace

std::string guide_page_file_name(int16_t n) { return (n < 10 ? "guide_o" : "guide_") + std::to_string(n) + ".ini"; }

int16_t show_guide_page(Station& s, int16_t n) {
  auto f = s.pc.dos().open_text(guide_page_file_name(n));
  if (!f) return 1;
  draw_text_window(s, 2, 77, 7, 21, kPageAttr, 0, 2, 1, kPageAttr, "");
  int row = 7;
  std::string line;
  while (read_page_line(*f, line)) {
    int16_t attr = kPageAttr;
    if (!line.empty() && line[0] == '!') {
      attr = kEmphasisAttr;
      line[0] = ' ';
    }
    ++row;
    if (row > kLastRow) break;
    draw_centred_text(s, 2, 77, static_cast<int16_t>(row), attr, line);
    if (attr == kEmphasisAttr) ++row;
  }
  return 0;
}

}  // namespace vfs
