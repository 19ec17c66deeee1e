#include "ui/help.h"

#include <array>

#include "base/frame_chars.h"
#include "base/text_cells.h"
#include "base/text_screen.h"
#include "base/wait_key.h"
#include "station.h"

namespace vfs {

namespace {

constexpr int kColumns = TextCells::kColumns;
constexpr int kRows = TextCells::kRows;
constexpr int kPageRows = 23;         // screen rows 1 to 23
constexpr uint8_t kStripeAttr = 111;  // white on brown
constexpr uint8_t kTextAttr = 103;    // light grey on brown
constexpr int16_t kMissingHelpFile = -11;

using PageBuffer = std::array<uint8_t, kPageRows * kColumns>;

// Every line of the file becomes one bordered row; rows after the end of the file are
// empty bordered rows. A line longer than 78 characters runs on into the next row.
void fill_page(pc::DosFile& f, PageBuffer& page) {
  const auto border = kFrameChars[1][4];
  bool ended = false;
  for (std::size_t p = 0; p < page.size(); ++p) {
    int c = ended ? -1 : f.getc();
    if (c < 0) ended = true;
    if (p % kColumns == 0) page[p++] = border;
    if (ended || c == '\n' || c == '\r') {
      const std::size_t row_start = p / kColumns * kColumns;
      for (; p <= row_start + kColumns - 2; ++p) page[p] = ' ';
      p = row_start + kColumns - 1;
      page[p] = border;
    } else {
      page[p] = static_cast<uint8_t>(c);
    }
  }
}

bool stripe(int row, int col) {
  return row == 0 || row == kRows - 1 || col == 0 || col == kColumns - 1 || row % 5 == 1;
}

}  // namespace

int16_t show_help(Station& s) {
  auto f = s.pc.dos().open_text("help.ini");
  if (!f) {
    bell(s);
    bell(s);
    return kMissingHelpFile;
  }
  show_help_page(s, *f);
  return 0;
}

void show_help_page(Station& s, pc::DosFile& file) {
  const SavedTextScreen saved = save_text_screen(s);

  PageBuffer page;
  fill_page(file, page);
  s.pc.clear_screen();

  TextCells cells(s);
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col) cells.put_attr(row, col, stripe(row, col) ? kStripeAttr : kTextAttr);
  // Top and bottom edges only: the rows between come from the page with their borders.
  const auto& frame = kFrameChars[1];
  cells.put_char(0, 0, frame[0]);
  cells.put_char(0, kColumns - 1, frame[2]);
  cells.put_char(kRows - 1, 0, frame[3]);
  cells.put_char(kRows - 1, kColumns - 1, frame[5]);
  for (int col = 1; col < kColumns - 1; ++col) {
    cells.put_char(0, col, frame[1]);
    cells.put_char(kRows - 1, col, frame[1]);
  }
  for (std::size_t p = 0; p < page.size(); ++p)
    cells.put_char(1 + static_cast<int>(p) / kColumns, static_cast<int>(p) % kColumns, page[p]);

  // One byte only: of an extended key the scan code stays in the buffer. Nobody at the
  // station: the page closes after a while, so the tour goes on.
  read_key_unattended(s);
  put_text_screen(s, saved);
}

}  // namespace vfs
