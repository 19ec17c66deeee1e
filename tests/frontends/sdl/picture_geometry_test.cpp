#include "frontends/sdl/picture_geometry.h"

#include <gtest/gtest.h>

namespace frontends {
namespace {

TEST(PictureGeometry, DisplaySizeIsFourToThreeWithAspectCorrection) {
  struct Case {
    Size picture;
    bool aspect;
    Size display;
  };
  const Case cases[] = {
      {{640, 350}, true, {640, 480}}, {{640, 350}, false, {640, 350}}, {{640, 480}, true, {640, 480}},
      {{320, 200}, true, {320, 240}}, {{640, 200}, true, {640, 480}},  {{320, 200}, false, {320, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.picture.width) + "x" + std::to_string(c.picture.height));
    EXPECT_EQ(display_size(c.picture, c.aspect), c.display);
  }
}

TEST(PictureGeometry, PictureIsScaledByWholeFactorsAndCentred) {
  struct Case {
    const char* name;
    Size display;
    Size output;
    Rect rect;
  };
  const Case cases[] = {
      {"exact fit", {640, 480}, {1280, 960}, {0, 0, 1280, 960}},
      {"full HD: bars left and right", {640, 480}, {1920, 1080}, {320, 60, 1280, 960}},
      {"between factors: the smaller", {640, 480}, {1000, 700}, {180, 110, 640, 480}},
      {"350 lines without correction", {640, 350}, {1280, 960}, {0, 130, 1280, 700}},
      {"wide window: height decides", {640, 480}, {4000, 960}, {1360, 0, 1280, 960}},
      // Below one unit per pixel the picture still fits, keeping its shape.
      {"small and wide", {640, 480}, {600, 200}, {167, 0, 266, 200}},
      {"small and tall", {640, 480}, {320, 300}, {0, 30, 320, 240}},
      {"no window", {640, 480}, {0, 0}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(picture_rect(c.display, c.output), c.rect);
  }
}

TEST(PictureGeometry, InitialScaleFitsTheScreenOrFollowsTheRequest) {
  EXPECT_EQ(initial_scale({640, 480}, {1920, 1050}, 0), 2);  // 3 x 480 would not fit with a title bar
  EXPECT_EQ(initial_scale({640, 480}, {2560, 1600}, 0), 3);
  EXPECT_EQ(initial_scale({640, 480}, {800, 600}, 0), 1);
  EXPECT_EQ(initial_scale({640, 480}, {320, 200}, 0), 1);  // never below 1
  EXPECT_EQ(initial_scale({640, 480}, {800, 600}, 3), 3);  // asked for: taken as it is
}

TEST(PictureGeometry, NearestSourceSpreadsRowsEvenly) {
  // Whole factors repeat each source pixel exactly that often.
  for (int d = 0; d < 1280; ++d) ASSERT_EQ(nearest_source(d, 1280, 640), d / 2);
  // 350 rows over 960: every source row shown, 2 or 3 times, in order.
  int count[350] = {};
  int previous = 0;
  for (int d = 0; d < 960; ++d) {
    int s = nearest_source(d, 960, 350);
    ASSERT_GE(s, previous);
    ASSERT_LT(s, 350);
    previous = s;
    ++count[s];
  }
  for (int s = 0; s < 350; ++s) {
    EXPECT_GE(count[s], 2) << s;
    EXPECT_LE(count[s], 3) << s;
  }
}

// Exactly the destination rows whose source row is in the range: what a partial update
// must redraw.
TEST(PictureGeometry, RowsShowingASourceRangeAreExactlyThoseThatShowIt) {
  struct Case {
    int dest, source;
  };
  for (const Case c : {Case{960, 350}, Case{700, 350}, Case{480, 350}, Case{200, 350}, Case{1440, 480}}) {
    SCOPED_TRACE(std::to_string(c.source) + " over " + std::to_string(c.dest));
    for (int first : {0, 1, 13, 174, c.source - 1}) {
      for (int last : {first, first + 1, first + 13, c.source - 1}) {
        if (last >= c.source) continue;
        RowRange r = rows_showing(first, last, c.dest, c.source);
        for (int y = 0; y < c.dest; ++y) {
          int s = nearest_source(y, c.dest, c.source);
          bool inside = y >= r.first && y < r.end;
          ASSERT_EQ(inside, s >= first && s <= last) << "rows " << first << ".." << last << ", y " << y;
        }
      }
    }
  }
  EXPECT_EQ(rows_showing(5, 4, 960, 350), RowRange{});
}

}  // namespace
}  // namespace frontends
