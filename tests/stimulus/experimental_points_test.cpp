// The map of the stimulus points: the points of each ring layout where the ring codes put
// them, the duration estimate, the wait, and the way back to the text screen.
#include "stimulus/experimental_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "stimulus/graphic_text.h"
#include "stimulus/presets.h"
#include "support/golden.h"
#include "support/test_station.h"

namespace {

using testing_support::TestFrontend;

constexpr int kW = 640, kH = 350;
constexpr int kMx = 64, kMy = 35, kHx = 320, kHy = 175;
constexpr double kAspect = 640.0 / 350.0;

using testing_support::Picture;

// A station in text mode with the fonts registered and the start-up font selected,
// keeping the last graphics screen it presented.
struct PointsStation : testing_support::TestStation {
  PointsStation() : TestStation(VFS_STATION_DIR, {.fonts = true}) { frontend.keep_last_graphics = true; }
  void apply_preset(int16_t preset) {
    station.stimulus.active_preset = preset;
    vfs::apply_preset(station);
  }
  int16_t show() { return vfs::show_experimental_points(station); }
  std::vector<uint8_t> page0() { return page_copy(); }
};

struct ExpectedPoint {
  int ring;  // from the centre
  int quadrant;
  int x, y;
};

// The points of a layout worked out from the codes written as decimal digits, inner code
// first: digit n from the left is ring n from the centre, at (n + 1) / 16 of the radius.
std::vector<ExpectedPoint> expected_points(int32_t inner, int32_t outer) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%08d%08d", inner, outer);
  std::vector<ExpectedPoint> points;
  for (int ring = 15; ring >= 0; --ring) {
    const int d = digits[ring] - '0';
    const double rad = (ring + 1) * (kHx - kMx) / 16.0;
    for (int q = 0; q < 4; ++q) {
      for (int k = 1; k <= d; ++k) {
        const double theta = (q + (k - 0.5) / d) * -1.57;
        points.push_back({ring, q, kHx - static_cast<int>(rad * std::cos(theta)),
                          kHy + static_cast<int>(rad / kAspect * std::sin(theta))});
      }
    }
  }
  return points;
}

// Pixels of one colour inside a box, counted as 4-connected blobs.
int blobs_of_color(const Picture& p, uint8_t color, int x0, int y0, int x1, int y1) {
  std::vector<bool> seen(p.indexes.size(), false);
  auto index = [&](int x, int y) { return static_cast<std::size_t>(y * p.width + x); };
  int blobs = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (seen[index(x, y)] || p.at(x, y) != color) continue;
      ++blobs;
      std::deque<std::pair<int, int>> queue{{x, y}};
      seen[index(x, y)] = true;
      while (!queue.empty()) {
        auto [cx, cy] = queue.front();
        queue.pop_front();
        for (auto [nx, ny] : {std::pair{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}}) {
          if (nx < x0 || nx >= x1 || ny < y0 || ny >= y1 || seen[index(nx, ny)] || p.at(nx, ny) != color) continue;
          seen[index(nx, ny)] = true;
          queue.emplace_back(nx, ny);
        }
      }
    }
  }
  return blobs;
}

// The screen of a fresh PC in mode 16 after `draw`, for comparing pieces of a picture.
template <typename Draw>
Picture reference_picture(Draw draw) {
  TestFrontend frontend;
  pc::Pc pc(frontend, VFS_STATION_DIR);
  pc.set_video_mode(16);
  draw(pc);
  return Picture::of(pc.video());
}

// The pixels of a box in two pictures, as differing positions.
std::string box_differences(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
  std::string out;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (a.at(x, y) != b.at(x, y))
        out += "(" + std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(a.at(x, y)) + " vs " +
               std::to_string(b.at(x, y)) + ") ";
  return out;
}

TEST(ExperimentalPoints, ShowsThePointsOfEachLayoutAndTheirDuration) {
  struct Case {
    const char* name;
    int16_t preset;  // 0: none applied since start-up
    float param11;
    float param10;  // moves the bottom line
    int points, rings;
    const char* duration;
    int bottom_row;
  };
  const Case cases[] = {
      {"start-up codes", 0, 0.0f, 0.0f, 40, 5, "300     ", 23},
      {"preset 1", 1, 0.0f, 0.0f, 56, 7, "420     ", 23},
      {"preset 5, four levels", 5, 0.0f, -1.5f, 8, 2, "240     ", 22},
      {"preset 6 with ParamBlock entry 11 set", 6, 1.0f, 0.0f, 8, 2, "60      ", 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointsStation t;
    t.station.config.params[11] = c.param11;
    t.station.config.params[10] = c.param10;
    if (c.preset != 0) t.apply_preset(c.preset);
    EXPECT_EQ(t.show(), 0);
    const Picture& shown = t.frontend.last_graphics;
    ASSERT_EQ(shown.mode, 16);

    const std::vector<ExpectedPoint> points =
        expected_points(t.station.stimulus.inner_ring_code, t.station.stimulus.outer_ring_code);
    ASSERT_EQ(static_cast<int>(points.size()), c.points);
    std::vector<bool> ring_used(16, false);
    for (const ExpectedPoint& p : points) ring_used[static_cast<std::size_t>(p.ring)] = true;
    EXPECT_EQ(std::count(ring_used.begin(), ring_used.end(), true), c.rings);

    // Every point is a dot in its quadrant's colour where the formulas put it...
    for (const ExpectedPoint& p : points) {
      const uint8_t color = p.quadrant == 0 ? 13 : 4;
      for (auto [dx, dy] : {std::pair{0, 0}, {-2, 0}, {2, 0}, {0, -1}, {0, 1}})
        EXPECT_EQ(shown.at(p.x + dx, p.y + dy), color)
            << "ring " << p.ring << " quadrant " << p.quadrant << " at " << p.x + dx << "," << p.y + dy;
    }
    // ... and there are no others: a quarter of them in each of the quadrants that no
    // axis, label or text of the same colour reaches.
    const int per_quadrant = c.points / 4;
    EXPECT_EQ(blobs_of_color(shown, 13, 0, 30, kHx - 1, kHy - 1), per_quadrant) << "upper left";
    EXPECT_EQ(blobs_of_color(shown, 4, kHx + 1, 0, kW, kHy), per_quadrant) << "upper right";
    EXPECT_EQ(blobs_of_color(shown, 4, kHx + 1, kHy + 1, kW, kH), per_quadrant) << "lower right";

    // The duration goes to the standard output and onto the screen in the colour of the
    // bottom text, from its last column (a blank) on. The dashed axis crosses the line.
    EXPECT_EQ(t.frontend.stdout_bytes, c.duration);
    const auto row = static_cast<int16_t>(c.bottom_row);
    const Picture text = reference_picture([&](pc::Pc& pc) {
      pc.set_text_color(5);
      pc.set_text_position(row, 18);
      pc.output_text("Approximate Experimental Duration (sec) = ");
      pc.set_text_position(row, 59);
      pc.output_text(c.duration);
    });
    const int top = (row - 1) * 14;
    EXPECT_EQ(box_differences(shown, text, 17 * 8, top, kHx - 1, top + 13), "");
    EXPECT_EQ(box_differences(shown, text, kHx + 1, top, 66 * 8 - 1, top + 13), "");
  }
}

TEST(ExperimentalPoints, DotsArePlacedToThePixel) {
  PointsStation t;
  t.apply_preset(1);
  t.show();
  // Three isolated points: the outer ring in the upper right and lower left, ring 4 in
  // the lower right. Each is a filled ellipse in the box (x - 2, y - 1, x + 2, y + 1).
  struct Dot {
    int ring, quadrant, k;
  };
  for (const Dot d : {Dot{15, 1, 1}, Dot{15, 3, 2}, Dot{4, 2, 2}}) {
    const double rad = (d.ring + 1) * 256 / 16.0;
    const double theta = (d.quadrant + (d.k - 0.5) / 2) * -1.57;
    const int x = 320 - static_cast<int>(rad * std::cos(theta));
    const int y = 175 + static_cast<int>(rad / kAspect * std::sin(theta));
    const uint8_t color = 4;
    const Picture dot = reference_picture([&](pc::Pc& pc) {
      pc.set_color(color);
      pc.draw_ellipse(true, x - 2, y - 1, x + 2, y + 1);
    });
    EXPECT_EQ(box_differences(t.frontend.last_graphics, dot, x - 5, y - 4, x + 5, y + 4), "")
        << "ring " << d.ring << " quadrant " << d.quadrant << " point " << d.k;
  }
  // The first of them worked out by hand: 256 px out at -1.9625 rad gives the centre
  // (320 + 97, 175 - 129); the dot is five pixels wide there.
  const Picture& shown = t.frontend.last_graphics;
  EXPECT_EQ(shown.at(415, 46), 4);
  EXPECT_EQ(shown.at(419, 46), 4);
  EXPECT_EQ(shown.at(414, 46), 0);
  EXPECT_EQ(shown.at(420, 46), 0);
}

TEST(ExperimentalPoints, WholeDisplayAfterPresetOne) {
  PointsStation t;
  t.apply_preset(1);
  t.show();
  const Picture& shown = t.frontend.last_graphics;
  EXPECT_TRUE(testing_support::matches_golden("experimental_points_preset1", shown));
}

TEST(ExperimentalPoints, AnyKeyEndsTheDisplayAtOnceOtherwiseItEndsAfter90Ticks) {
  {
    PointsStation t;
    t.frontend.press('x', 2'000'000'000);
    const pc::Nanos start = t.pc.now();
    t.show();
    EXPECT_EQ(t.pc.now() - start, 2'000'000'000);
    EXPECT_EQ(t.frontend.wait_timeouts, std::vector<int32_t>{1000});
    EXPECT_EQ(t.frontend.wait_results, std::vector<int16_t>{'x'});
  }
  {
    PointsStation t;
    const uint32_t start = t.pc.ticks();
    t.show();
    EXPECT_EQ(t.pc.ticks() - start, 90u);
    EXPECT_EQ(t.frontend.wait_results, std::vector<int16_t>{0});
  }
}

// Closed with a key, or asked to stop while it waits (shutdown then finds the text screen).
TEST(ExperimentalPoints, TextScreenAndPaletteComeBackUnchanged) {
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "stopped" : "closed");
    PointsStation t;
    auto page = t.station.text_screen();
    for (std::size_t i = 0; i < page.size(); ++i) page[i] = static_cast<uint8_t>(i * 7 + 3);
    const std::vector<uint8_t> before = t.page0();
    t.station.config.text_palette[1] = pc::rgb6(1, 2, 3);
    t.station.config.text_palette[14] = pc::rgb6(60, 50, 40);
    t.pc.remap_all_palette(t.station.config.text_palette);
    if (stopped) {
      t.frontend.stop_at_end_of_script = true;
      EXPECT_THROW(t.show(), pc::StopRequest);
    } else {
      t.frontend.press(13);
      EXPECT_EQ(t.show(), 0);
    }
    // Shown with the graphics mode's own palette.
    ASSERT_EQ(t.frontend.key_waits.size(), 1u);
    EXPECT_EQ(t.frontend.key_waits[0].picture.mode, 16);
    EXPECT_EQ(t.frontend.key_waits[0].picture.palette, pc::kStandardPalette);
    // Back: the text mode of start-up, the same page shown, its palette, no cursor, and
    // the start-up font.
    EXPECT_EQ(t.frontend.modes, (std::vector<int16_t>{16, 3}));
    EXPECT_EQ(t.pc.video_mode(), 3);
    EXPECT_EQ(t.page0(), before);
    EXPECT_EQ(t.pc.text_pages().visual_page(), 0);
    EXPECT_EQ(t.pc.palette(), t.station.config.text_palette);
    EXPECT_FALSE(t.pc.cursor_visible());
    EXPECT_EQ(t.pc.fonts().selected_name(), "helv");
    EXPECT_EQ(t.pc.fonts().selected_height(), 30);
  }
}

TEST(ExperimentalPoints, RecordOfTestCodeFourIsLeftAlone) {
  struct Case {
    float test_code;
    bool shown;
  };
  for (const Case c : {Case{4.0f, false}, Case{4.9f, false}, Case{3.9f, true}, Case{-4.0f, true}}) {
    SCOPED_TRACE(c.test_code);
    PointsStation t;
    t.station.records.current_record().set_test_code(c.test_code);
    t.frontend.press(13);
    EXPECT_EQ(t.show(), 0);
    EXPECT_EQ(t.frontend.modes.empty(), !c.shown);
    EXPECT_EQ(t.frontend.wait_timeouts.size(), c.shown ? 1u : 0u);
  }
}

TEST(ExperimentalPoints, WithoutItsGraphicsModeNothingIsDrawnAndTheTextScreenStays) {
  // Mode 4 and 64 are refused by the PC, 3 is a text mode, -1 and 16 are outside the
  // mode table.
  for (const int8_t index : {int8_t{4}, int8_t{15}, int8_t{3}, int8_t{-1}, int8_t{16}}) {
    SCOPED_TRACE(int{index});
    PointsStation t;
    auto page = t.station.text_screen();
    for (std::size_t i = 0; i < page.size(); ++i) page[i] = static_cast<uint8_t>(i % 251);
    const std::vector<uint8_t> before = t.page0();
    t.station.config.text_palette[2] = pc::rgb6(9, 9, 9);
    t.station.config.test_settings.graphics_mode_index = index;
    t.frontend.press(13);

    EXPECT_EQ(t.show(), 0);
    EXPECT_TRUE(t.frontend.wait_timeouts.empty());
    EXPECT_TRUE(t.frontend.stdout_bytes.empty());
    EXPECT_EQ(t.pc.video_mode(), 3);
    EXPECT_EQ(t.page0(), before);
    EXPECT_EQ(t.pc.palette(), t.station.config.text_palette);
    EXPECT_FALSE(t.pc.cursor_visible());
  }
}

}  // namespace
