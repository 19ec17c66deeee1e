// The chart frame: its inner box, ticks and dot grid, also for boxes given right to left
// or bottom to top, where every tick must still point away from the inner box.
#include <gtest/gtest.h>

#include "results/diagrams.h"
#include "results_view_fixture.h"

namespace {

using results_testing::ResultsStation;

struct BoxCase {
  int16_t x0, y0, x1, y1;
  vfs::InnerBox inner;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.x0 << "," << c.y0 << "," << c.x1 << "," << c.y1; }

class ChartFrameBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(ChartFrameBox, InnerBoxAndItsOutlineInColour14) {
  const BoxCase c = GetParam();
  ResultsStation t;
  t.enter_graphics();
  const vfs::InnerBox b = vfs::chart_frame(t.station, c.x0, c.y0, c.x1, c.y1);
  EXPECT_EQ(b.left, c.inner.left);
  EXPECT_EQ(b.top, c.inner.top);
  EXPECT_EQ(b.right, c.inner.right);
  EXPECT_EQ(b.bottom, c.inner.bottom);
  const auto pic = t.screen();
  EXPECT_EQ(pic.at(b.left, b.top), 14);
  EXPECT_EQ(pic.at(b.right, b.bottom), 14);
  EXPECT_EQ(pic.at((b.left + b.right) / 2 + 1, b.top), 14);  // beside a tick, still the outline
  const pc::Point at = t.pc.get_current_position();
  EXPECT_EQ(at.x, b.left);
  EXPECT_EQ(at.y, b.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ChartFrameBox,
    ::testing::Values(BoxCase{420, 40, 640, 160, {442, 52, 618, 148}},  // the results view, 350 lines
                      BoxCase{420, 55, 640, 220, {442, 71, 618, 203}},  // 480 lines
                      BoxCase{352, 0, 0, 192, {317, 19, 36, 172}},      // the bar charts' four quadrants
                      BoxCase{288, 0, 640, 192, {323, 19, 604, 172}}, BoxCase{288, 350, 640, 158, {323, 331, 604, 178}},
                      BoxCase{352, 350, 0, 158, {317, 331, 36, 178}}));

struct PixelCase {
  int x, y;
  uint8_t colour;
};

void expect_pixels(const results_testing::Picture& pic, std::initializer_list<PixelCase> cases) {
  for (const auto& c : cases) EXPECT_EQ(pic.at(c.x, c.y), c.colour) << "at " << c.x << "," << c.y;
}

TEST(ChartFrame, TicksAndDotsOfTheResultsFrame) {
  ResultsStation t;
  t.enter_graphics();
  vfs::chart_frame(t.station, 420, 40, 640, 160);  // inner 442,52 - 618,148; xtick 3, ytick 1
  expect_pixels(t.screen(), {
                                {459, 51, 14},
                                {459, 50, 0},  // tenth tick above the frame: ytick long
                                {459, 149, 14},
                                {459, 150, 0},  // and below it
                                {443, 51, 0},
                                {443, 149, 0},  // short ticks: ytick / 2 = 0
                                {459, 139, 14},
                                {460, 139, 0},  // first dot of the tenth column
                                {459, 62, 14},  // its ninth dot: 148 - 9 x 96 / 10
                                {441, 139, 14},
                                {440, 139, 0},  // tenth tick left: xtick / 2 = 1
                                {619, 139, 14},
                                {620, 139, 0},  // and right
                                {441, 147, 0},  // short side tick: xtick / 4 = 0
                            });
}

TEST(ChartFrame, MirroredFrameTicksPointAwayFromTheInnerBox) {
  ResultsStation t;
  t.enter_graphics();
  // Right to left: inner box 317,19 - 36,172; xtick -5, ytick 3.
  vfs::chart_frame(t.station, 352, 0, 0, 192);
  expect_pixels(t.screen(), {
                                {289, 16, 14},
                                {289, 15, 0},  // tenth column at 317 - 28: tick above
                                {289, 175, 14},
                                {289, 176, 0},  // and below
                                {289, 157, 14},
                                {288, 157, 0},  // a dot of that column
                                {319, 157, 14},
                                {320, 157, 0},  // the left edge's tick points right
                                {34, 157, 14},
                                {33, 157, 0},  // the right edge's tick points left
                            });
  // Bottom to top: inner box 323,331 - 604,178; ytick -3, so the ticks of the far edge
  // hang below it.
  vfs::chart_frame(t.station, 288, 350, 640, 158);
  expect_pixels(t.screen(), {{351, 334, 14}, {351, 335, 0}, {351, 175, 14}, {351, 174, 0}});
}

}  // namespace
