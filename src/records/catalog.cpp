/*
 * Opens the record catalog over whatever is on the screen and puts that screen back afterwards.
 * The page is drawn first: the title for the catalog mode, the key help, the Picture, Catalog and
 * File windows, and the current mask in the Picture field. Then browse_catalog runs on that page
 * with the mask in records.file_picture. Its ten name rows start at zero-based cell (11, 34),
 * inside the Catalog window drawn here. Its result is dropped, so open_catalog returns 0 whether
 * or not the operator gave up the mask with Esc.
 */
#include "records/catalog.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/text_cells.h"
#include "base/text_screen.h"
#include "base/text_window.h"
#include "records/browse_catalog.h"
#include "station.h"

namespace vfs {

namespace {

constexpr uint8_t kFrameAttribute = 0x1F;
constexpr uint8_t kInteriorAttribute = 0x78;
constexpr uint8_t kHighlightAttribute = 0x6F;
constexpr int kSingleFrame = 1;

// The mask field: row 3 from column 20, 40 columns inside the Picture window.
constexpr int kMaskRow = 3;
constexpr int kMaskColumn = 20;
constexpr int kMaskWidth = 40;

// Any mode other than the two catalog actions gets an empty title, so screen row 1 stays blank.
std::string_view title_of(int16_t catalog_mode) {
  switch (catalog_mode) {
    case action_number(ActionSlot::catalog_read): return "Read Data from the Disk";
    case action_number(ActionSlot::catalog_write): return "Write Data on the Disk";
    default: return "";
  }
}

void write_at(Station& s, int16_t row, int16_t column, std::string_view text) {
  s.pc.set_text_position(row, column);
  s.pc.output_text(text);
}

void draw_catalog_screen(Station& s) {
  s.pc.set_background_color(0);
  s.pc.clear_screen();
  s.pc.set_text_color(15);
  write_at(s, 1, 30, title_of(s.records.catalog_mode));
  s.pc.set_text_color(7);
  write_at(s, 23, 9, "<Arrows>,<Home>,<End>,<PgUp>,<PgDn>-looking over file's catalog");
  write_at(s, 24, 18, "F - file's name editing,  P - picture editing");
  write_at(s, 25, 11, "<Enter> - item's editing to complete,  <Esc> - exit to menu");
  draw_text_window(s, 18, 61, 2, 4, kFrameAttribute, kSingleFrame, 2, 1, kInteriorAttribute, " Picture ");
  draw_text_window(s, 32, 47, 10, 21, kFrameAttribute, kSingleFrame, 2, 1, kInteriorAttribute, " Catalog ");
  draw_text_window(s, 30, 49, 6, 8, kFrameAttribute, kSingleFrame, 4, 1, kInteriorAttribute, " File ");
  // Characters only, and no further than the field: a longer mask must not run over the
  // window's frame.
  std::string_view picture = s.records.file_picture.view();
  // For example, a 55-character mask shows its first 40 characters in columns 20 to 59 of row 3.
  // The rest stays in the mask.
  picture = picture.substr(0, std::min<std::size_t>(picture.size(), kMaskWidth));
  // put_char writes only characters, so the field keeps the Picture window's interior attribute.
  TextCells cells(s);
  for (std::size_t i = 0; i < picture.size(); ++i)
    cells.put_char(kMaskRow, kMaskColumn + static_cast<int>(i), static_cast<uint8_t>(picture[i]));
}

}  // namespace

int16_t open_catalog(Station& s) {
  // This is taken before anything is drawn, so the put_text_screen call below restores exactly the
  // caller's screen.
  const SavedTextScreen saved = save_text_screen(s);
  draw_catalog_screen(s);
  // The arguments are 10 page rows, column 34, row 11, the interior colour for names and
  // kHighlightAttribute for the highlighted one.
  browse_catalog(s, 10, 34, 11, kInteriorAttribute, kHighlightAttribute, s.records.file_picture);
  put_text_screen(s, saved);
  return 0;
}

}  // namespace vfs
