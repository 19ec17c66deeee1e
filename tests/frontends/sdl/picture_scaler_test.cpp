/*
 * Checks PictureScaler, which writes an indexed picture into a 32-bit pixel buffer of any size
 * through a colour table, and changed_rows. Every destination pixel is compared with the source
 * pixel under its centre. The buffers are pre-filled with a marker value, so a write into padding
 * or outside the requested rows shows up. One scaler is reused across pictures of different sizes,
 * so it cannot keep a column map built for an earlier size. changed_rows is checked on pictures
 * that differ by single pixels.
 */
#include "frontends/sdl/picture_scaler.h"

#include <gtest/gtest.h>

#include <random>

namespace frontends {
namespace {

// Indices 0 to 15, from a fixed seed, so each run and each case sees the same picture.
IndexedPicture random_picture(int w, int h, unsigned seed) {
  std::mt19937 rng(seed);
  IndexedPicture p;
  p.width = w;
  p.height = h;
  p.pixels.resize(static_cast<std::size_t>(w * h));
  for (auto& px : p.pixels) px = static_cast<uint8_t>(rng() % 16);
  return p;
}

PixelColors test_colors() {
  PixelColors c{};
  // Alpha set, and a different colour for each index from 0 to 15. Index 0 gives 0xFF000000 and
  // index 1 gives 0xFF0F0B07.
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x0F0B07u);
  return c;
}

// Each destination pixel independently: the source pixel under its centre.
uint32_t expected_pixel(const IndexedPicture& src, const PixelColors& colors, Size dest, int x, int y) {
  // Example: 640 wide over 1280, x = 3: 3.5 × 640 / 1280 = 1.75, truncated to source column 1.
  int sx = static_cast<int>((x + 0.5) * src.width / dest.width);
  int sy = static_cast<int>((y + 0.5) * src.height / dest.height);
  return colors[src.pixels[static_cast<std::size_t>(sy * src.width + sx)]];
}

TEST(PictureScaler, EveryPixelShowsTheSourcePixelUnderItsCentre) {
  const PixelColors colors = test_colors();
  struct Case {
    Size source;
    Size dest;
  };
  const Case cases[] = {
      {{640, 350}, {1280, 960}},   // text or EGA picture at 4:3, twice
      {{640, 350}, {640, 350}},    // one to one
      {{640, 480}, {1920, 1440}},  // three times
      {{320, 200}, {1280, 960}},   // four times, 4:3
      {{640, 350}, {266, 200}},    // a window smaller than the picture
      {{7, 5}, {23, 17}},          // odd factors
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dest.width) + "x" + std::to_string(c.dest.height));
    IndexedPicture src = random_picture(c.source.width, c.source.height, 7);
    // Pitch is passed in bytes, four per pixel. The three extra pixels per row must stay
    // untouched.
    const int pitch_pixels = c.dest.width + 3;  // rows with padding, as textures have
    std::vector<uint32_t> dest(static_cast<std::size_t>(pitch_pixels * c.dest.height), 0xDEADBEEF);
    PictureScaler scaler;
    scaler.scale(src, colors, c.dest, dest.data(), pitch_pixels * 4);
    int wrong = 0;
    for (int y = 0; y < c.dest.height; ++y) {
      for (int x = 0; x < pitch_pixels; ++x) {
        uint32_t got = dest[static_cast<std::size_t>(y * pitch_pixels + x)];
        uint32_t want = x < c.dest.width ? expected_pixel(src, colors, c.dest, x, y) : 0xDEADBEEF;
        // Only the first three wrong pixels are reported, so a broken case does not flood the log.
        if (got != want && ++wrong <= 3) ADD_FAILURE() << "pixel " << x << "," << y;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(PictureScaler, FollowsThePaletteAndSizeOfEachFrame) {
  PictureScaler scaler;
  IndexedPicture a = random_picture(640, 350, 1);
  IndexedPicture b = random_picture(320, 200, 2);
  PixelColors colors = test_colors();
  std::vector<uint32_t> dest(1280 * 960);
  scaler.scale(a, colors, {1280, 960}, dest.data(), 1280 * 4);
  // Another picture size with the same destination: the column map must follow.
  colors[b.pixels[0]] = 0x00ABCDEF;
  scaler.scale(b, colors, {1280, 960}, dest.data(), 1280 * 4);
  EXPECT_EQ(dest[0], 0x00ABCDEFu);
  EXPECT_EQ(dest[1279 + 959 * 1280], colors[b.pixels.back()]);
  // Centre of the destination: (640.5 × 320 / 1280, 480.5 × 200 / 960) truncates to source (160,
  // 100).
  EXPECT_EQ(dest[640 + 480 * 1280], colors[b.pixels[100 * 320 + 160]]);
}

TEST(PictureScaler, WritesOnlyTheRowsAskedFor) {
  IndexedPicture src = random_picture(640, 350, 3);
  const PixelColors colors = test_colors();
  std::vector<uint32_t> dest(1280 * 960, 0xDEADBEEF);
  PictureScaler scaler;
  // Rows 100 to 103 as a half-open range: rows 100, 101 and 102 are written. Column 7 is sampled
  // in each row.
  scaler.scale(src, colors, {1280, 960}, dest.data(), 1280 * 4, 100, 103);
  for (int y = 0; y < 960; ++y) {
    bool inside = y >= 100 && y < 103;
    ASSERT_EQ(dest[static_cast<std::size_t>(y * 1280 + 7)] != 0xDEADBEEF, inside) << y;
    if (inside) {
      ASSERT_EQ(dest[static_cast<std::size_t>(y * 1280 + 7)], expected_pixel(src, colors, {1280, 960}, 7, y));
    }
  }
}

TEST(PictureScaler, ChangedRowsFindTheFirstAndLastDifferingRow) {
  IndexedPicture a = random_picture(640, 350, 4);
  IndexedPicture b = a;
  EXPECT_FALSE(changed_rows(a, b));
  // Flips the low bit of the last pixel of row 17, so exactly that row differs.
  b.pixels[17 * 640 + 639] ^= 1;
  EXPECT_EQ(changed_rows(a, b), std::make_pair(17, 17));
  b.pixels[0] ^= 1;
  // The first and last rows differ too, giving the widest range.
  b.pixels[349 * 640] ^= 1;
  EXPECT_EQ(changed_rows(a, b), std::make_pair(0, 349));
}

}  // namespace
}  // namespace frontends
