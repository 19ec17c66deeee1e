/*
 * Tests write_indexed_png and read_indexed_png, which store one palette index per pixel along with
 * a palette of 6-bit components. A round trip must give back the same size, indexes and palette.
 * The file's palette must hold the components widened to 8 bits. Wrong pixel counts, indexes of 16
 * or more, paths that cannot be written, missing files and data that is not a PNG must all fail.
 */
#include "frontends/common/png_writer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/test_station.h"

namespace {

using frontends::IndexedPng;
using frontends::read_indexed_png;
using frontends::write_indexed_png;

TEST(IndexedPng, RoundTripKeepsIndexesAndPalette) {
  testing_support::TempDir dir;
  // An odd width, so that the last byte of a row holds one pixel.
  const int width = 7, height = 3;
  std::vector<uint8_t> pixels;
  for (int i = 0; i < width * height; ++i) pixels.push_back(static_cast<uint8_t>(i % 16));
  pc::PaletteColors palette = pc::kStandardPalette;
  // One entry differs from the standard palette, so a writer that stored a fixed palette would
  // fail the comparison.
  palette[3] = pc::rgb6(1, 62, 33);
  ASSERT_TRUE(write_indexed_png(dir.path() / "p.png", width, height, pixels, palette));
  IndexedPng back;
  ASSERT_TRUE(read_indexed_png(dir.path() / "p.png", back));
  EXPECT_EQ(back.width, width);
  EXPECT_EQ(back.height, height);
  EXPECT_EQ(back.indexes, pixels);
  EXPECT_EQ(back.palette, palette);
}

TEST(IndexedPng, PaletteComponentsAreWidenedToEightBits) {
  // Every 6-bit component value survives the trip c x 255 / 63 rounded and back; the
  // PNG's palette holds the widened values (read here through the file's bytes).
  testing_support::TempDir dir;
  for (int c = 0; c < 64; ++c) {
    pc::PaletteColors palette{};
    palette[0] = pc::rgb6(c, 63 - c, c / 2);
    const std::vector<uint8_t> pixel{0};
    ASSERT_TRUE(write_indexed_png(dir.path() / "c.png", 1, 1, pixel, palette));
    std::ifstream in(dir.path() / "c.png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t plte = bytes.find("PLTE");
    ASSERT_NE(plte, std::string::npos);
    // The three bytes after "PLTE" are entry 0's red, green and blue. Widening rounds to the
    // nearest value: for c = 1, (255 + 31) / 63 = 4.
    EXPECT_EQ(static_cast<uint8_t>(bytes[plte + 4]), (c * 255 + 31) / 63) << c;
    EXPECT_EQ(static_cast<uint8_t>(bytes[plte + 5]), ((63 - c) * 255 + 31) / 63) << c;
    IndexedPng back;
    ASSERT_TRUE(read_indexed_png(dir.path() / "c.png", back));
    // The read-back must equal the 6-bit original exactly, so narrowing must undo the rounding for
    // all 64 values.
    EXPECT_EQ(back.palette[0], palette[0]) << c;
  }
}

TEST(IndexedPng, RefusesWhatItCannotWriteOrRead) {
  testing_support::TempDir dir;
  std::string error;
  const std::vector<uint8_t> four(4, 1);
  // A 3 x 1 picture needs 3 indexes, but 4 are given.
  EXPECT_FALSE(write_indexed_png(dir.path() / "a.png", 3, 1, four, pc::kStandardPalette, &error));
  EXPECT_FALSE(error.empty());
  const std::vector<uint8_t> too_high{0, 16, 0, 0};
  EXPECT_FALSE(write_indexed_png(dir.path() / "b.png", 2, 2, too_high, pc::kStandardPalette, &error));
  EXPECT_FALSE(write_indexed_png(dir.path() / "no" / "such" / "dir.png", 2, 2, four, pc::kStandardPalette, &error));
  IndexedPng out;
  EXPECT_FALSE(read_indexed_png(dir.path() / "missing.png", out, &error));
  EXPECT_FALSE(read_indexed_png(dir.write("junk.png", "\x89PNG\r\n\x1a\n not really"), out, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
