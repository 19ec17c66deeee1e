#include "ui/help.h"

#include <array>

#include "shell/wait_key.h"
#include "station.h"
#include "ui/screen.h"

namespace vfs {

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;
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
  auto screen = s.text_screen();
  std::array<uint8_t, pc::kTextPageBytes> saved;
  std::copy(screen.begin(), screen.end(), saved.begin());

  PageBuffer page;
  fill_page(*f, page);
  s.pc.clear_screen();

  auto cell = [&](int row, int col) { return static_cast<std::size_t>((row * kColumns + col) * 2); };
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col) screen[cell(row, col) + 1] = stripe(row, col) ? kStripeAttr : kTextAttr;
  const auto& frame = kFrameChars[1];
  screen[cell(0, 0)] = frame[0];
  screen[cell(0, kColumns - 1)] = frame[2];
  screen[cell(kRows - 1, 0)] = frame[3];
  screen[cell(kRows - 1, kColumns - 1)] = frame[5];
  for (int col = 1; col < kColumns - 1; ++col) {
    screen[cell(0, col)] = frame[1];
    screen[cell(kRows - 1, col)] = frame[1];
  }
  for (std::size_t p = 0; p < page.size(); ++p) screen[cell(1, 0) + 2 * p] = page[p];
  f.reset();

  // One byte only: of an extended key the scan code stays in the buffer.
  s.pc.read_key();
  std::copy(saved.begin(), saved.end(), screen.begin());
  return 0;
}

}  // namespace vfs
