// Where the catalog's page and highlight stand, and how the browsing keys move them.
#pragma once

#include <cstdint>

namespace vfs {

struct CatalogPage {
  int first_entry = 1;  // number of the file in the first page row (from 1)
  int cursor_row = 1;   // page row of the highlight (from 1)

  int highlighted() const { return first_entry + cursor_row - 1; }
};

// Applies a browsing key (Up, Down, PgUp, PgDn, Home, End as KeyCodes) to the page over
// `file_count` files shown `page_rows` at a time. Returns false for any other key.
bool move_catalog_page(CatalogPage& page, int16_t key, int file_count, int page_rows);

}  // namespace vfs
