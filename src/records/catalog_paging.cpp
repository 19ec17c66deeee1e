/*
 * Turns the catalog's browsing keys into a new page position and highlight. For each key,
 * move_catalog_page picks a target file and a wanted first page entry. show_file then clamps both
 * to the files and keeps the target on the page. All state lives in the CatalogPage, and its
 * numbers count from 1.
 */
#include "records/catalog_paging.h"

#include <algorithm>

#include "base/wait_key.h"

namespace vfs {

namespace {

// Puts file `target` under the highlight, scrolling the page only as far as needed and
// never past the last full page.
void show_file(CatalogPage& page, int target, int first_entry, int file_count, int page_rows) {
  // For example, 25 files shown 10 at a time give 16. With fewer files than rows this is 1.
  const int last_first = std::max(1, file_count - page_rows + 1);
  // With no files, the target is still 1, so cursor_row becomes 1.
  target = std::clamp(target, 1, std::max(1, file_count));
  first_entry = std::clamp(first_entry, 1, last_first);
  if (target < first_entry) first_entry = target;
  // For example, target 14 with first entry 1 and 10 rows gives first entry 5 and cursor row 10.
  if (target > first_entry + page_rows - 1) first_entry = target - page_rows + 1;
  page.first_entry = first_entry;
  page.cursor_row = target - first_entry + 1;
}

}  // namespace

bool move_catalog_page(CatalogPage& page, int16_t key, int file_count, int page_rows) {
  // Below 1, the page would have no row where the highlight could stand.
  if (page_rows < 1) page_rows = 1;
  const int current = page.highlighted();
  switch (key) {
    case KEY_UP: show_file(page, current - 1, page.first_entry, file_count, page_rows); return true;
    case KEY_DOWN: show_file(page, current + 1, page.first_entry, file_count, page_rows); return true;
    case KEY_PGUP:
      // The page and the highlight move together, so the highlight keeps its row. For example,
      // with 25 files, first entry 11 and cursor row 3 (file 13), PgUp gives target 3 and first
      // entry 1, which is still cursor row 3.
      show_file(page, current - page_rows, page.first_entry - page_rows, file_count, page_rows);
      return true;
    case KEY_PGDN:
      show_file(page, current + page_rows, page.first_entry + page_rows, file_count, page_rows);
      return true;
    case KEY_HOME: show_file(page, 1, 1, file_count, page_rows); return true;
    // A first entry of file_count is clamped back to the last full page.
    case KEY_END: show_file(page, file_count, file_count, file_count, page_rows); return true;
    default: return false;
  }
}

}  // namespace vfs
