// A status text longer than the row is shortened at a word, never within one, and marked
// with "..." (the text screen's code page has no ellipsis glyph); a text that fits stays
// as it is.
#include "instrument/status_row.h"

#include <gtest/gtest.h>

#include "instrument/status_texts.h"

namespace {

TEST(StatusRow, ALongTextIsShortenedAtAWord) {
  const struct {
    const char* name;
    std::string text;
    std::size_t columns;
    std::string shown;
  } cases[] = {
      {"fits", "Test complete with 504 values.", 76, "Test complete with 504 values."},
      {"fits exactly", "abcd efgh", 9, "abcd efgh"},
      {"one over: the last word goes", "abcd efgh", 8, "abcd..."},
      {"a blank where the mark would begin", "abcd efgh ijkl", 8, "abcd..."},
      {"the words that leave room for the mark", "one two three four", 14, "one two..."},
      {"a colon before the mark goes", "Test not started: RECORDS: Permission denied", 30,
       "Test not started: RECORDS..."},
      {"a comma and blanks before the mark go", "first,  second third", 14, "first..."},
      {"one word longer than the row is cut", "RECORDS\\12130001.OP4", 10, "RECORDS..."},
      {"a row narrower than the mark", "abcdef", 2, ".."},
      {"the failure the console used to cut at the frame",
       "Test complete with 168 values; NOT SAVED: no name in RECORDS: RECORDS is not a folder", vfs::kStatusColumns,
       "Test complete with 168 values; NOT SAVED: no name in RECORDS: RECORDS is..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shown = vfs::fit_to_row(c.text, c.columns);
    EXPECT_EQ(shown, c.shown);
    EXPECT_LE(shown.size(), c.columns);
  }
}

}  // namespace
