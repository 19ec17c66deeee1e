// How the browsing keys move the catalog's page and highlight.
#include "records/catalog_paging.h"

#include <gtest/gtest.h>

#include "base/wait_key.h"

namespace {

struct Move {
  int first, row;  // before
  vfs::KeyCode key;
  int files;
  int want_first, want_row;
};

TEST(CatalogPaging, KeysMoveThePageOverAllFiles) {
  using namespace vfs;
  const Move moves[] = {
      {1, 1, KEY_DOWN, 25, 1, 2},     {1, 10, KEY_DOWN, 25, 2, 10},  // scrolls by one at the bottom row
      {16, 10, KEY_DOWN, 25, 16, 10},                                // stays on the last file
      {1, 1, KEY_UP, 25, 1, 1},       {5, 1, KEY_UP, 25, 4, 1},      // scrolls back at the top row
      {1, 3, KEY_PGDN, 25, 11, 3},    {11, 3, KEY_PGDN, 25, 16, 8},  // never past the last full page
      {16, 8, KEY_PGDN, 25, 16, 10},  {16, 10, KEY_PGUP, 25, 6, 10}, {3, 2, KEY_PGUP, 25, 1, 1},
      {1, 4, KEY_PGUP, 25, 1, 1},     {12, 7, KEY_HOME, 25, 1, 1},   {1, 1, KEY_END, 25, 16, 10},
      {1, 1, KEY_END, 4, 1, 4},       {1, 2, KEY_PGDN, 4, 1, 4},  // fewer files than rows
      {1, 4, KEY_DOWN, 4, 1, 4},      {1, 1, KEY_END, 1, 1, 1},
  };
  for (const Move& m : moves) {
    CatalogPage page{m.first, m.row};
    EXPECT_TRUE(move_catalog_page(page, m.key, m.files, 10));
    EXPECT_EQ(page.first_entry, m.want_first) << "from " << m.first << "/" << m.row << " key " << m.key;
    EXPECT_EQ(page.cursor_row, m.want_row) << "from " << m.first << "/" << m.row << " key " << m.key;
  }
  CatalogPage page;
  for (KeyCode other : {KEY_TIMEOUT, KEY_ESC, KeyCode{'x'}, KeyCode{13}})
    EXPECT_FALSE(move_catalog_page(page, other, 25, 10));
}

}  // namespace
