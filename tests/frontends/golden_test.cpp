// The golden-picture helper of the tests: what it writes and how it reports.
#include "support/golden.h"

#include <gtest/gtest.h>

#include "frontends/common/png_writer.h"
#include "support/test_station.h"

namespace {

using testing_support::Picture;

::testing::AssertionResult matches(const std::filesystem::path& dir, int width, int height,
                                   const std::vector<uint8_t>& indexes, const pc::PaletteColors& palette) {
  // The picture is compared under the name "p" in `dir`, so the files used are p.png,
  // p.candidate.png and p.actual.png.
  return testing_support::matches_golden_in(dir, "p", Picture{0, width, height, indexes, palette});
}

TEST(GoldenPicture, MissingReferenceWritesACandidateAndMismatchesNameTheFirstPixel) {
  testing_support::TempDir dir;
  std::vector<uint8_t> picture(6 * 4, 0);
  // Pixel (1,1) uses index 5, so changing palette entry 5 later must count as a mismatch.
  picture[7] = 5;
  const auto first = matches(dir.path(), 6, 4, picture, pc::kStandardPalette);
  EXPECT_FALSE(first);
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "p.candidate.png"));
  // Renaming the candidate accepts it as the reference.
  std::filesystem::rename(dir.path() / "p.candidate.png", dir.path() / "p.png");
  EXPECT_TRUE(matches(dir.path(), 6, 4, picture, pc::kStandardPalette));

  std::vector<uint8_t> changed = picture;
  // In row-major order (3,2) at index 15 comes before (1,3) at index 19, so the message names
  // (3,2), with x first.
  changed[2 * 6 + 3] = 9;
  changed[3 * 6 + 1] = 1;
  const auto mismatch = matches(dir.path(), 6, 4, changed, pc::kStandardPalette);
  EXPECT_FALSE(mismatch);
  EXPECT_NE(std::string(mismatch.message()).find("(3, 2): expected index 0, actual 9"), std::string::npos)
      << mismatch.message();
  frontends::IndexedPng actual;
  // A mismatch writes the actual picture beside the reference, holding the new indexes.
  ASSERT_TRUE(frontends::read_indexed_png(dir.path() / "p.actual.png", actual));
  EXPECT_EQ(actual.indexes, changed);

  pc::PaletteColors other = pc::kStandardPalette;
  other[5] = pc::rgb6(1, 2, 3);
  EXPECT_FALSE(matches(dir.path(), 6, 4, picture, other));
  // The same 24 pixels with the width and height swapped must not match.
  EXPECT_FALSE(matches(dir.path(), 4, 6, picture, pc::kStandardPalette));
  // A match takes the stale actual picture away.
  EXPECT_TRUE(matches(dir.path(), 6, 4, picture, pc::kStandardPalette));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "p.actual.png"));
}

}  // namespace
