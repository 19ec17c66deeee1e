// The guarded flood fill of the eye-field maps and the legend's layout.
#include "results/diagram_layout.h"

#include <gtest/gtest.h>

#include "results_fixture.h"

namespace {

using results_test::DiagramStation;

TEST(FillWithin, FillsAClosedOutlineButNotOneWithAGap) {
  DiagramStation t;
  t.pc.set_color(5);
  t.pc.draw_rectangle(false, 100, 100, 120, 120);
  EXPECT_TRUE(vfs::fill_within(t.station, 110, 110, 5, {100, 100, 120, 120}));
  EXPECT_EQ(t.pixel(110, 110), 5);
  EXPECT_EQ(t.pixel(99, 110), 0);

  // The same outline with a one-pixel gap would flood the whole screen.
  t.pc.set_color(6);
  t.pc.draw_rectangle(false, 200, 100, 220, 120);
  t.pc.set_color(0);
  t.pc.set_pixel(220, 110);
  EXPECT_FALSE(vfs::fill_within(t.station, 210, 110, 6, {200, 100, 220, 120}));
  EXPECT_TRUE(t.blank(201, 101, 219, 119));
  EXPECT_TRUE(t.blank(300, 200, 400, 300));

  // A box far larger than the screen costs no more than the screen.
  t.pc.set_color(4);
  t.pc.draw_rectangle(false, 300, 100, 320, 120);
  EXPECT_TRUE(vfs::fill_within(t.station, 310, 110, 4, {-32768, -32768, 32767, 32767}));
  EXPECT_EQ(t.pixel(310, 110), 4);

  // A seed on the outline fills nothing.
  EXPECT_TRUE(vfs::fill_within(t.station, 200, 110, 6, {200, 100, 220, 120}));
  EXPECT_TRUE(t.blank(201, 101, 219, 119));
}

TEST(LegendLayout, FollowsTheScreenHeightAndRowShift) {
  struct Case {
    int16_t height;
    float row_shift;
    int16_t legend_y, bar_height, row_offset;
  };
  const Case cases[] = {
      {350, 0.0f, 167, 14, 0},
      {480, 0.0f, 222, 16, 2},   // 480 x 167 / 350 = 229, minus 7
      {350, 2.9f, 173, 12, 0},   // row_shift 2: 167 + 2 x 12 / 4
      {350, -1.0f, 164, 15, 0},  // 167 + (-15) / 4, truncated toward zero
  };
  for (const Case& c : cases) {
    DiagramStation t;
    t.station.config.screen_height = c.height;
    t.station.config.params[10] = c.row_shift;
    const vfs::LegendLayout l = vfs::legend_layout(t.station);
    EXPECT_EQ(l.legend_x, 480);
    EXPECT_EQ(l.legend_y, c.legend_y) << c.height << " " << c.row_shift;
    EXPECT_EQ(l.bar_height, c.bar_height);
    EXPECT_EQ(l.row_offset, c.row_offset);
  }
}

}  // namespace
