// The stimulus on the screen: the shape by the box's area, the five elements around
// the point, their colours, and the pair of dots of preset 15.
#include "stimulus/draw_stimulus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "stimulus/place_stimulus.h"
#include "stimulus/presets.h"
#include "stimulus_fixture.h"

namespace {

using stimulus_testing::StimulusStation;
using Pixels = std::set<std::pair<int, int>>;

// Gathers the positions reported by `t.marks` into a set, so that cases compare without regard to
// order or repeats.
Pixels marks_of(StimulusStation& t, uint8_t background) {
  auto m = t.marks(background);
  return Pixels(m.begin(), m.end());
}

TEST(DrawStimulus, ShapeByTheAreaOfTheBox) {
  struct Case {
    int16_t w, h;
    Pixels exact;  // empty: an ellipse, checked below
  };
  // A box of zero area gives one pixel at the point. Small boxes give blocks that are not simply w
  // by h: 2 x 1 and 1 x 1 both give 2 x 2. Only the 8 x 5 box is drawn as an ellipse.
  const Case cases[] = {
      {0, 0, {{100, 50}}},
      {1, 0, {{100, 50}}},
      {2, 1, {{100, 50}, {101, 50}, {100, 51}, {101, 51}}},
      {1, 1, {{100, 50}, {101, 50}, {100, 51}, {101, 51}}},
      {1, 3, {{100, 50}, {101, 50}, {100, 51}, {101, 51}, {100, 52}, {101, 52}, {100, 53}, {101, 53}}},
      {2, 2, {{100, 50}, {101, 50}, {102, 50}, {100, 51}, {101, 51}, {102, 51}, {100, 52}, {101, 52}, {102, 52}}},
      {8, 5, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    StimulusStation t;
    t.enter_graphics();
    t.station.stimulus.stimulus_box_width = c.w;
    t.station.stimulus.stimulus_box_height = c.h;
    // The first element's colour byte matches the colour argument, so every drawn pixel must read
    // 9.
    t.station.config.test_settings.element_colors[0] = 9;
    vfs::draw_stimulus(t.station, 9, 100, 50);
    const Pixels drawn = marks_of(t, 0);
    for (auto [x, y] : drawn) EXPECT_EQ(t.pixel(x, y), 9);
    if (!c.exact.empty()) {
      EXPECT_EQ(drawn, c.exact);
      continue;
    }
    // A filled ellipse in the box from (100, 50) to (108, 55): its middle row spans the
    // box, its corners stay empty.
    for (auto [x, y] : drawn) {
      EXPECT_GE(x, 100);
      EXPECT_LE(x, 108);
      EXPECT_GE(y, 50);
      EXPECT_LE(y, 55);
    }
    // The box spans rows 50 to 55, six rows with no single middle row, so each column needs a
    // pixel in row 52 or 53.
    for (int x = 100; x <= 108; ++x) EXPECT_TRUE(drawn.count({x, 52}) || drawn.count({x, 53})) << x;
    for (auto corner : {std::pair{100, 50}, std::pair{108, 50}, std::pair{100, 55}, std::pair{108, 55}})
      EXPECT_FALSE(drawn.count(corner));
  }
}

// For radius 8, R = 2800 / 185 = 15, and the side elements fall at 14 pixels.
TEST(DrawStimulus, FiveElementsLieBelowLeftAboveAndRight) {
  // R = pattern_radius_mm x 350 / 185; the angles of 6.283 / 4 steps less 1.5708 put the
  // side elements at trunc(R cos a), one short of R for R = 7.
  struct Case {
    int32_t radius_mm;
    std::array<std::pair<int, int>, 4> offsets;  // elements 2 to 5
  };
  const Case cases[] = {
      {2, {{{0, 1}, {-2, 0}, {0, -1}, {2, 0}}}},
      {4, {{{0, 4}, {-6, 0}, {0, -4}, {6, 0}}}},
      {8, {{{0, 9}, {-14, 0}, {0, -9}, {14, 0}}}},
  };
  for (const auto& c : cases) {
    for (int element = 2; element <= 5; ++element) {
      StimulusStation t;
      t.enter_graphics();
      auto& ts = t.station.config.test_settings;
      ts.element_count = 5;
      ts.pattern_radius_mm = c.radius_mm;
      ts.element_colors = {0, 0, 0, 0, 0, 0, 0, 0, 0};
      // The low four bits of 0x7C are 12, the index the pixel gets (checked below).
      ts.element_colors[static_cast<std::size_t>(element - 1)] = 0x7C;  // index 12
      // With colour 0 each element takes its own colour byte. Here all but one byte is 0, the
      // background, so only the chosen element shows.
      vfs::draw_stimulus(t.station, 0, 300, 100);
      const auto [dx, dy] = c.offsets[static_cast<std::size_t>(element - 2)];
      // A positive dy puts element 2 below the point, since screen rows grow downward.
      EXPECT_EQ(marks_of(t, 0), (Pixels{{300 + dx, 100 + dy}})) << "radius " << c.radius_mm << " element " << element;
      EXPECT_EQ(t.pixel(300 + dx, 100 + dy), 12);
    }
  }
}

TEST(DrawStimulus, ANegativeColourDrawsEveryElementInOneIndex) {
  StimulusStation t;
  t.enter_graphics();
  auto& ts = t.station.config.test_settings;
  ts.element_count = 5;
  ts.pattern_radius_mm = 8;
  ts.element_colors = {1, 2, 3, 4, 5, 0, 0, 0, 0};
  // Written as -7 - 1, this colour of -8 draws all five elements in index 7 and ignores
  // `element_colors`.
  vfs::draw_stimulus(t.station, -7 - 1, 300, 100);
  const Pixels drawn = marks_of(t, 0);
  // One separate pixel per element.
  EXPECT_EQ(drawn.size(), 5u);
  for (auto [x, y] : drawn) EXPECT_EQ(t.pixel(x, y), 7);
}

// Forty elements share nine colour bytes. The colours found are exactly 1 to 9, so no element
// draws in a colour taken from beyond the nine.
TEST(DrawStimulus, MoreElementsThanColourBytesDrawTheNineThatHaveOne) {
  StimulusStation t;
  t.enter_graphics();
  auto& ts = t.station.config.test_settings;
  ts.element_count = 40;
  ts.pattern_radius_mm = 40;
  ts.element_colors = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  vfs::draw_stimulus(t.station, 0, 300, 150);
  std::set<int> colours;
  for (auto [x, y] : marks_of(t, 0)) colours.insert(t.pixel(x, y));
  EXPECT_EQ(colours, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(DrawStimulus, PresetFifteenShowsAPairOfDotsOrOfBlocks) {
  struct Case {
    int16_t point;
    int16_t level;
    Pixels dots;
  };
  // At the centre (320, 175); level 1 gives pattern_radius_mm 4, so R = 7 and the dots
  // lie 6 pixels left and right.
  const Case cases[] = {
      {3, 1, {{314, 175}, {326, 175}}},
      {5, 1, {{314, 175}, {315, 175}, {314, 176}, {315, 176}, {326, 175}, {327, 175}, {326, 176}, {327, 176}}},
      {8, 0, {{318, 175}, {319, 175}, {318, 176}, {319, 176}, {322, 175}, {323, 175}, {322, 176}, {323, 176}}},
  };
  for (const auto& c : cases) {
    StimulusStation t;
    vfs::Station& s = t.station;
    t.enter_graphics();
    s.stimulus.active_preset = 15;
    vfs::apply_preset(s);
    // Without random positions, `place_stimulus` puts the pair at the centre, which makes the
    // expected pixels fixed.
    s.config.test_settings.random_positions = 0;
    s.config.test_settings.pattern_radius_mm = 2 * c.level + 2;
    s.stimulus.current_point = c.point;
    // The background of colour byte 119.
    t.pc.set_color(7);
    t.pc.draw_rectangle(true, 0, 0, 640, 350);
    int16_t x = 0;
    int16_t y = 0;
    s.stimulus.trial_counter = 1;
    vfs::place_stimulus(s, x, y);
    // 119 % 16 = 7, the background index itself, yet the dots come out in index 0; this is why
    // they are found as pixels that differ from 7.
    vfs::draw_stimulus(s, 119 % 16, x, y);
    const Pixels drawn = marks_of(t, 7);
    EXPECT_EQ(drawn, c.dots) << "point " << c.point;
    for (auto [px, py] : drawn) EXPECT_EQ(t.pixel(px, py), 0);
  }
}

}  // namespace
