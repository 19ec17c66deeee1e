/*
 * Tests the Draw unit on a Screen from draw_fixture.h. It covers lines and their 16-bit style
 * pattern, rectangles, ellipses, arcs, clipping, fill masks, flood fill, and how Draw behaves in
 * text modes and after reset. Most tests compare a drawing with a second Screen drawn another way,
 * such as pieces against the whole, clipped against unclipped, or an arc and its complement
 * against the ellipse, rather than with fixed pixel lists. set_pixels and the picture rows, where
 * "." is index 0 and "F" is 15, turn screens into values that can be compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

#include "pc/draw_fixture.h"

namespace {

using draw_testing::Screen;
using Picture = std::vector<std::string>;
using PixelSet = std::set<std::pair<int, int>>;

// The pixel vector is stored row by row, so index i is x = i % width and y = i / width; with width
// 640, i = 1285 is (5, 2).
PixelSet set_pixels(const Screen& s) {
  PixelSet out;
  const std::vector<uint8_t>& px = s.video.pixels();
  const int width = s.video.width();
  for (std::size_t i = 0; i < px.size(); ++i)
    if (px[i] != 0) out.insert({static_cast<int>(i) % width, static_cast<int>(i) / width});
  return out;
}

// ---- lines

TEST(DrawLine, IncludesBothEndsAndMovesThePosition) {
  Screen s;
  s.draw.set_color(4);
  s.draw.move_to(2, 1);
  s.draw.line_to(9, 4);
  // From (2,1) to (9,4) the line is 8 pixels wide and 4 high, so each of its rows holds a run of
  // two pixels.
  EXPECT_EQ(s.picture(0, 0, 10, 5), (Picture{
                                        "...........",
                                        "..44.......",
                                        "....44.....",
                                        "......44...",
                                        "........44.",
                                        "...........",
                                    }));
  EXPECT_EQ(s.draw.current_position().x, 9);
  EXPECT_EQ(s.draw.current_position().y, 4);
}

TEST(DrawLine, StylePatternRunsFromTheStartPixelInEveryDirection) {
  struct Case {
    int x0, y0, x1, y1;
  };
  // 0xFF0F: eight pixels on, four off, four on, from the first pixel of the line.
  const std::string expected = "########....############....####";
  // The same 32-pixel span is drawn rightward, leftward, downward and diagonally. The expected
  // string is read from the start pixel, so a pattern anchored at the far end would fail the
  // reversed cases.
  for (Case c : {Case{10, 20, 41, 20}, Case{41, 20, 10, 20}, Case{20, 10, 20, 41}, Case{10, 10, 41, 41}}) {
    Screen s;
    s.draw.set_line_style(0xFF0F);
    s.draw.move_to(c.x0, c.y0);
    s.draw.line_to(c.x1, c.y1);
    std::string along;
    for (int i = 0; i < 32; ++i) {
      // Each i steps one pixel along x, y or both, which reads only horizontal, vertical and
      // 45-degree lines.
      const int x = c.x0 + (c.x1 > c.x0 ? i : c.x1 < c.x0 ? -i : 0);
      const int y = c.y0 + (c.y1 > c.y0 ? i : c.y1 < c.y0 ? -i : 0);
      along.push_back(s.at(x, y) ? '#' : '.');
    }
    EXPECT_EQ(along, expected) << "line from " << c.x0 << "," << c.y0;
  }
}

// Each path starts at (0,5), and row 5 is read back as a string of 40 characters in the default
// colour 15.
TEST(DrawLine, StyleCarriesAcrossLineToCallsUntilMoveToOrNewStyle) {
  auto dashed = [](const std::function<void(pc::Draw&)>& path) {
    Screen s;
    s.draw.set_line_style(0xFF0F);
    s.draw.move_to(0, 5);
    path(s.draw);
    return s.picture(0, 5, 39, 5)[0];
  };
  // A 40-pixel line shows the 16-pixel pattern two and a half times.
  const std::string one_line = dashed([](pc::Draw& d) { d.line_to(39, 5); });
  EXPECT_EQ(one_line, "FFFFFFFF....FFFFFFFFFFFF....FFFFFFFFFFFF");
  // Splitting the line at x = 5 and x = 9 must leave the pixels unchanged, so the place in the
  // pattern carries over from one line_to to the next.
  EXPECT_EQ(dashed([](pc::Draw& d) {
              d.line_to(5, 5);
              d.line_to(9, 5);
              d.line_to(39, 5);
            }),
            one_line);
  // move_to starts the pattern afresh.
  EXPECT_EQ(dashed([](pc::Draw& d) {
              d.line_to(9, 5);
              // The pattern restarts at x = 10, so x = 10..17 are on and 18..21 are off, while the
              // single line had them off at 8..11.
              d.move_to(10, 5);
              d.line_to(39, 5);
            }),
            "FFFFFFFF..FFFFFFFF....FFFFFFFFFFFF....FF");
}

// ---- rectangles

TEST(DrawRectangle, IncludesBothCornersInAnyOrder) {
  // The corners come in three orders: as given, both swapped, and only y swapped. Each must give
  // the same 6 x 4 box from (3,2) to (8,5).
  for (bool filled : {false, true}) {
    for (auto [x1, y1, x2, y2] : {std::array{3, 2, 8, 5}, std::array{8, 5, 3, 2}, std::array{3, 5, 8, 2}}) {
      Screen s;
      s.draw.set_color(2);
      s.draw.rectangle(filled, x1, y1, x2, y2);
      const Picture expected =
          filled ? Picture{"..........", "...222222.", "...222222.", "...222222.", "...222222.", ".........."}
                 : Picture{"..........", "...222222.", "...2....2.", "...2....2.", "...222222.", ".........."};
      EXPECT_EQ(s.picture(0, 1, 9, 6), expected) << filled << " " << x1 << "," << y1 << " " << x2 << "," << y2;
    }
  }
}

TEST(DrawRectangle, OutlineStyleRunsOnceRoundFromTheTopLeftCorner) {
  Screen s;
  s.draw.set_line_style(0xF0F0);
  // Counted from (0,0) with each corner once, (7,3) is pixel 10. The bottom row therefore starts
  // at pattern index 11, and its four off pixels fall at x = 5..2; (0,2) and (0,1) are indices 18
  // and 19, which are on.
  s.draw.rectangle(false, 0, 0, 7, 3);
  // Clockwise: top row left to right, right column down, bottom row right to left,
  // left column up; the pattern changes every four pixels.
  EXPECT_EQ(s.picture(0, 0, 7, 3), (Picture{
                                       "FFFF....",
                                       "F......F",
                                       "F......F",
                                       "FF....FF",
                                   }));
}

// ---- ellipses

struct Box {
  // Inclusive corners, with x1 <= x2 and y1 <= y2 in kBoxes below.
  int x1, y1, x2, y2;
};

// Boxes of odd and even sizes, flat and thin ones, a single pixel and large ones.
const Box kBoxes[] = {{100, 100, 100, 100}, {100, 100, 101, 101}, {100, 100, 102, 102}, {100, 100, 106, 106},
                      {100, 100, 107, 104}, {100, 100, 150, 101}, {100, 100, 101, 160}, {100, 100, 300, 100},
                      {100, 100, 100, 220}, {100, 100, 450, 320}, {100, 50, 449, 269},  {10, 10, 629, 339},
                      {300, 100, 310, 300}, {120, 140, 121, 200}};

TEST(DrawEllipse, IsSymmetricTouchesItsBoxAndStaysInside) {
  for (const Box& b : kBoxes) {
    for (bool filled : {false, true}) {
      Screen s;
      s.draw.ellipse(filled, b.x2, b.y2, b.x1, b.y1);  // corners in either order
      bool top = false, bottom = false, left = false, right = false;
      for (auto [x, y] : set_pixels(s)) {
        ASSERT_TRUE(x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2) << "outside the box at " << x << "," << y;
        // The mirror of x across the vertical centre line is x1 + x2 - x, and likewise for y. This
        // holds for even-sized boxes too, whose centre falls between pixels.
        EXPECT_NE(s.at(b.x1 + b.x2 - x, y), 0) << "not mirrored left-right at " << x << "," << y;
        EXPECT_NE(s.at(x, b.y1 + b.y2 - y), 0) << "not mirrored top-bottom at " << x << "," << y;
        // Every pixel is checked against all four sides, so a shape that misses any side of its
        // box fails.
        top |= y == b.y1, bottom |= y == b.y2, left |= x == b.x1, right |= x == b.x2;
      }
      EXPECT_TRUE(top && bottom && left && right) << "box " << b.x1 << "," << b.y1 << " " << b.x2 << "," << b.y2;
    }
  }
}

TEST(DrawEllipse, OutlineIsTheBorderOfTheFilledEllipse) {
  // The outline holds every pixel of the filled ellipse that has a 4-neighbour outside
  // it, so a fill inside an outline never gets out; and it holds nothing else.
  Screen outline, filled;
  // All 1600 sizes up to 40 x 40 reuse two screens. The square 40..100 is cleared first, which
  // covers the largest ellipse at 50..89 and the one-pixel margin read at 49 and 50 + w.
  for (int w = 1; w <= 40; ++w) {
    for (int h = 1; h <= 40; ++h) {
      for (Screen* s : {&outline, &filled}) {
        s->draw.set_color(0);
        s->draw.rectangle(true, 40, 40, 100, 100);
        s->draw.set_color(15);
      }
      outline.draw.ellipse(false, 50, 50, 50 + w - 1, 50 + h - 1);
      filled.draw.ellipse(true, 50, 50, 50 + w - 1, 50 + h - 1);
      // The scan includes a one-pixel margin around the box, so a stray outline pixel outside the
      // filled ellipse is caught too.
      for (int y = 49; y <= 50 + h; ++y) {
        for (int x = 49; x <= 50 + w; ++x) {
          const bool in = filled.at(x, y) != 0;
          const bool border =
              in && (!filled.at(x - 1, y) || !filled.at(x + 1, y) || !filled.at(x, y - 1) || !filled.at(x, y + 1));
          ASSERT_EQ(outline.at(x, y) != 0, border) << w << " x " << h << " at " << x - 50 << "," << y - 50;
        }
      }
    }
  }
}

TEST(DrawEllipse, SmallShapes) {
  struct Case {
    Box box;
    Picture expected;
  };
  // The 2 x 2 box gives a 2 x 2 dot, and the 3 x 3 box gives four pixels around an empty centre.
  // Each picture includes a one-pixel frame around the box.
  const Case cases[] = {
      // The fixation mark of radius 0: a dot of 2 x 2 pixels.
      {{11, 11, 12, 12}, {"....", ".FF.", ".FF.", "...."}},
      {{11, 11, 13, 13}, {".....", "..F..", ".F.F.", "..F..", "....."}},
      {{11, 11, 17, 17},
       {".........", "...FFF...", "..F...F..", ".F.....F.", ".F.....F.", ".F.....F.", "..F...F..", "...FFF...",
        "........."}},
      {{11, 11, 18, 15},
       {"..........", "...FFFF...", ".FF....FF.", ".F......F.", ".FF....FF.", "...FFFF...", ".........."}},
  };
  for (const Case& c : cases) {
    Screen s;
    s.draw.ellipse(false, c.box.x1, c.box.y1, c.box.x2, c.box.y2);
    EXPECT_EQ(s.picture(c.box.x1 - 1, c.box.y1 - 1, c.box.x2 + 1, c.box.y2 + 1), c.expected);
  }
}

// ---- arcs

PixelSet outline_pixels(const Box& b) {
  // The outline of the whole ellipse, which each arc's expected pixels are cut from.
  Screen s;
  s.draw.ellipse(false, b.x1, b.y1, b.x2, b.y2);
  return set_pixels(s);
}

// The box 100..160 by 100..140 has its centre at (130,120). An arc runs counterclockwise as seen
// on screen, where up means smaller y, from the direction of (x3,y3) to that of (x4,y4).
TEST(DrawArc, QuarterArcsRunCounterclockwiseBetweenTheEndsOfTheAxes) {
  const Box b{100, 100, 160, 140};
  const int cx = 130, cy = 120;
  const PixelSet outline = outline_pixels(b);
  struct Case {
    const char* name;
    int x3, y3, x4, y4;
    std::function<bool(int, int)> in_arc;
  };
  // Pixels on the axes count as part of both neighbouring quadrants. The three-quarter case, from
  // the top round by the left and the bottom to the right, leaves out only the open upper-right
  // quadrant.
  const Case cases[] = {
      {"right to top", b.x2, cy, cx, b.y1, [&](int x, int y) { return x >= cx && y <= cy; }},
      {"top to left", cx, b.y1, b.x1, cy, [&](int x, int y) { return x <= cx && y <= cy; }},
      {"left to bottom", b.x1, cy, cx, b.y2, [&](int x, int y) { return x <= cx && y >= cy; }},
      {"bottom to right", cx, b.y2, b.x2, cy, [&](int x, int y) { return x >= cx && y >= cy; }},
      {"top to right (three quarters)", cx, b.y1, b.x2, cy, [&](int x, int y) { return !(x > cx && y < cy); }},
      // The end points give directions only: far points along the same rays.
      {"right to top, far away", cx + 500, cy, cx, cy - 90, [&](int x, int y) { return x >= cx && y <= cy; }},
  };
  for (const Case& c : cases) {
    Screen s;
    s.draw.arc(b.x1, b.y1, b.x2, b.y2, c.x3, c.y3, c.x4, c.y4);
    PixelSet expected;
    for (auto [x, y] : outline)
      if (c.in_arc(x, y)) expected.insert({x, y});
    EXPECT_EQ(set_pixels(s), expected) << c.name;
  }
}

TEST(DrawArc, SameStartAndEndDirectionDrawsTheWholeEllipse) {
  const Box b{200, 100, 250, 130};
  Screen s;
  // From the centre (225,115), (325,65) is the offset (100,-50) and (275,90) is (50,-25): the same
  // direction.
  s.draw.arc(b.x1, b.y1, b.x2, b.y2, 325, 65, 275, 90);  // both up and to the right, 2:1
  EXPECT_EQ(set_pixels(s), outline_pixels(b));
}

// A pixel of the picture on (x, y) or one of its eight neighbours.
bool next_to(const Screen& s, int x, int y) {
  // The neighbour check stays within the 640 x 350 screen, so end points at the edge never read
  // outside it.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (x + dx >= 0 && x + dx < 640 && y + dy >= 0 && y + dy < 350 && s.at(x + dx, y + dy)) return true;
  return false;
}

TEST(DrawArc, AnArcAndItsComplementMakeTheWholeEllipse) {
  // For any two directions the arc one way and the arc back share only the pixels at
  // their ends; together they are the ellipse.
  unsigned seed = 12345;
  // A linear congruential generator with a fixed seed, so all 500 cases repeat on every run.
  // next(n) keeps bits 16 and up and reduces them modulo n.
  auto next = [&](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
  };
  Screen there, back, whole;
  for (int i = 0; i < 500; ++i) {
    // Narrow and flat ellipses too, where rays meet the outline at grazing angles.
    const int w = 1 + next(next(3) ? 400 : 8), h = 1 + next(next(3) ? 300 : 8);
    // Two times in three each size goes up to 400 or 300, otherwise up to 8. The box is centred on
    // (320,175): w = 5 gives x1 = 318 and x2 = 322.
    const Box b{320 - w / 2, 175 - h / 2, 320 - w / 2 + w - 1, 175 - h / 2 + h - 1};
    // End points near the ellipse (as the station's are) and anywhere on the screen.
    const int x3 = next(2) ? next(640) : b.x1 + next(w), y3 = next(350);
    const int x4 = next(640), y4 = next(2) ? next(350) : b.y1 + next(h);
    for (Screen* s : {&there, &back, &whole}) {
      s->draw.set_color(0);
      s->draw.rectangle(true, 0, 0, 639, 349);
      s->draw.set_color(15);
    }
    there.draw.arc(b.x1, b.y1, b.x2, b.y2, x3, y3, x4, y4);
    back.draw.arc(b.x1, b.y1, b.x2, b.y2, x4, y4, x3, y3);
    whole.draw.ellipse(false, b.x1, b.y1, b.x2, b.y2);
    // End points away from the outline give directions only, and the two arcs share
    // only pixels on those two rays. (End points next to the outline are taken as
    // points on it: both arcs reach on to the outline pixel nearest to them.)
    const bool directions_only = !next_to(whole, x3, y3) && !next_to(whole, x4, y4);
    // Doubling the coordinates keeps the centre of an even-sized box on whole numbers. A pixel
    // lies on an end ray when its vector from the centre is parallel to the end point's, with a
    // cross product of zero, and points the same way, with a dot product that is not negative.
    auto on_end_ray = [&](int x, int y) {
      // In half pixels from the box's centre.
      const long vx = 2L * x - (b.x1 + b.x2), vy = 2L * y - (b.y1 + b.y2);
      for (auto [ex, ey] : {std::pair{x3, y3}, std::pair{x4, y4}}) {
        const long ux = 2L * ex - (b.x1 + b.x2), uy = 2L * ey - (b.y1 + b.y2);
        if (vx * uy - vy * ux == 0 && vx * ux + vy * uy >= 0) return true;
      }
      return false;
    };
    for (int y = b.y1; y <= b.y2; ++y) {
      for (int x = b.x1; x <= b.x2; ++x) {
        // Inside the box, the union of the two arcs must equal the outline exactly: no gap and no
        // extra pixel.
        ASSERT_EQ(there.at(x, y) || back.at(x, y), whole.at(x, y) != 0) << "case " << i << " at " << x << "," << y;
        if (directions_only && there.at(x, y) && back.at(x, y)) {
          ASSERT_TRUE(on_end_ray(x, y)) << "case " << i << " at " << x << "," << y;
        }
      }
    }
    // An end point next to the outline must be reached within one pixel by both arcs.
    for (auto [x, y] : {std::pair{x3, y3}, std::pair{x4, y4}}) {
      if (!next_to(whole, x, y)) continue;
      EXPECT_TRUE(next_to(there, x, y)) << "case " << i;
      EXPECT_TRUE(next_to(back, x, y)) << "case " << i;
    }
  }
}

// ---- clipping

TEST(DrawClip, NothingIsDrawnOutsideAndTheRegionIsInclusive) {
  // The region is inclusive on all four sides. Each case compares a clipped drawing with the
  // unclipped one cut to the region, so clipping may only remove pixels and never move or reshape
  // them.
  const Box clip{20, 30, 60, 70};
  struct Case {
    const char* name;
    std::function<void(pc::Draw&)> draw;
  };
  const Case cases[] = {
      {"filled rectangle", [](pc::Draw& d) { d.rectangle(true, 0, 0, 100, 100); }},
      {"rectangle outline", [](pc::Draw& d) { d.rectangle(false, 10, 20, 70, 80); }},
      {"lines across every border",
       [](pc::Draw& d) {
         d.move_to(0, 50);
         d.line_to(100, 50);
         d.move_to(40, 0);
         d.line_to(40, 100);
         d.move_to(0, 0);
         d.line_to(100, 100);
       }},
      {"dashed line",
       [](pc::Draw& d) {
         d.set_line_style(0xF00F);
         d.move_to(5, 45);
         d.line_to(90, 52);
       }},
      {"filled ellipse", [](pc::Draw& d) { d.ellipse(true, 10, 20, 70, 80); }},
      {"ellipse outline", [](pc::Draw& d) { d.ellipse(false, 0, 40, 80, 60); }},
      {"arc", [](pc::Draw& d) { d.arc(10, 20, 70, 80, 70, 50, 10, 50); }},
      {"pixels",
       [](pc::Draw& d) {
         for (int i = 0; i < 100; ++i) d.set_pixel(i, 30 + i % 50);
       }},
      {"flood fill", [](pc::Draw& d) { d.flood_fill(40, 50, 9); }},
  };
  for (const Case& c : cases) {
    Screen whole, clipped;
    c.draw(whole.draw);
    clipped.draw.set_clip_region(clip.x2, clip.y2, clip.x1, clip.y1);  // corners in either order
    c.draw(clipped.draw);
    PixelSet expected;
    for (auto [x, y] : set_pixels(whole))
      if (x >= clip.x1 && x <= clip.x2 && y >= clip.y1 && y <= clip.y2) expected.insert({x, y});
    EXPECT_EQ(set_pixels(clipped), expected) << c.name;
  }
  // The corners of the region belong to it.
  Screen s;
  s.draw.set_clip_region(clip.x1, clip.y1, clip.x2, clip.y2);
  s.draw.rectangle(true, 0, 0, 639, 349);
  // The 3 x 3 pictures around the top-left and bottom-right corners show the corner pixels set and
  // their outer neighbours clear.
  EXPECT_EQ(s.picture(clip.x1 - 1, clip.y1 - 1, clip.x1 + 1, clip.y1 + 1), (Picture{"...", ".FF", ".FF"}));
  EXPECT_EQ(s.picture(clip.x2 - 1, clip.y2 - 1, clip.x2 + 1, clip.y2 + 1), (Picture{"FF.", "FF.", "..."}));
}

TEST(DrawClip, RegionReachingPastTheScreenStopsAtItsEdge) {
  // The station clips to (0, 0, 640, 350) on a 640 x 350 screen.
  Screen s;
  // x2 = 640 and y2 = 350 lie one past the last column and row, so the region is cut to the
  // screen.
  s.draw.set_clip_region(0, 0, 640, 350);
  s.draw.rectangle(true, -5, -5, 700, 400);
  s.draw.ellipse(false, -100, -100, 800, 500);
  s.draw.move_to(-50, 349);
  s.draw.line_to(700, 349);
  s.draw.flood_fill(639, 349, 3);
  // All 224000 pixels are set, so nothing went past the edge or wrapped round to the other side.
  EXPECT_EQ(s.count_set(), 640 * 350);
}

TEST(DrawClip, ExtremeCoordinatesStayOnTheScreen) {
  Screen s;
  // The outlines of these shapes all pass outside the screen, so nothing may be drawn despite
  // coordinates at the ends of the 16-bit range.
  s.draw.ellipse(false, -32768, -32768, 32767, 32767);
  s.draw.arc(-32768, -32768, 32767, 32767, 32767, 0, 0, -32768);
  s.draw.move_to(-32768, 32767);
  s.draw.line_to(32767, -32768);
  s.draw.rectangle(false, -32768, -32768, 32767, 32767);
  EXPECT_EQ(s.count_set(), 0);
  // The upper half of a flat ellipse 64000 pixels wide: its top row crosses the screen.
  s.draw.arc(-32000, 100, 32000, 200, 32767, 150, -32768, 151);
  // The box spans rows 100..200 with its centre row at 150. Going counterclockwise from the ray to
  // the right to the ray to the left takes the upper half, whose top row y = 100 is the only part
  // on the screen.
  EXPECT_EQ(s.count_set(), 640);
  EXPECT_EQ(s.picture(0, 99, 639, 101)[1], std::string(640, 'F'));
  s.draw.set_color(2);
  s.draw.ellipse(true, -32768, -32768, 32767, 32767);
  // A filled ellipse much larger than the screen covers every pixel of it.
  EXPECT_EQ(s.count_set(), 640 * 350);
  // Wider values wrap to 16 bits, as the station's coordinates would.
  Screen w;
  // 65546 taken to 16 bits is 10, so the pixel lands at (10,20) in the default colour 15.
  w.draw.set_pixel(65536 + 10, 20);
  EXPECT_EQ(w.at(10, 20), 15);
}

// ---- fill masks

const pc::FillMask kHatch = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};

// Row y % 8 of the mask, bit 7 - x % 8: the leftmost pixel of each 8-pixel cell reads the top bit
// of the byte.
bool mask_bit(int x, int y) { return (kHatch[static_cast<std::size_t>(y % 8)] >> (7 - x % 8)) & 1; }

// Three rectangles tile the same area as the single large one. Equal pixels show the mask is
// indexed by screen position, not by each shape's corner.
TEST(DrawFillMask, IsAlignedToTheScreenAcrossNeighbouringShapes) {
  Screen pieces, whole;
  for (Screen* s : {&pieces, &whole}) {
    s->draw.set_color(6);
    s->draw.set_fill_mask(kHatch);
  }
  pieces.draw.rectangle(true, 3, 5, 10, 17);
  pieces.draw.rectangle(true, 11, 5, 29, 9);
  pieces.draw.rectangle(true, 11, 10, 29, 17);
  whole.draw.rectangle(true, 3, 5, 29, 17);
  EXPECT_EQ(pieces.video.pixels(), whole.video.pixels());
  for (int y = 5; y <= 17; ++y)
    for (int x = 3; x <= 29; ++x) ASSERT_EQ(whole.at(x, y), mask_bit(x, y) ? 6 : 0) << x << "," << y;
}

// Where the unmasked drawing reached, one bits of the mask take colour 9 and zero bits keep the
// background colour 5; all other pixels stay 5.
TEST(DrawFillMask, ZeroBitsLeaveThePictureAsItWas) {
  struct Case {
    const char* name;
    std::function<void(pc::Draw&)> draw;
  };
  const Case cases[] = {
      {"rectangle", [](pc::Draw& d) { d.rectangle(true, 0, 0, 99, 99); }},
      {"ellipse", [](pc::Draw& d) { d.ellipse(true, 0, 0, 99, 99); }},
      // The fill stays finite although the masked pixels keep the old colour.
      {"flood fill", [](pc::Draw& d) { d.flood_fill(50, 50, 15); }},
  };
  for (const Case& c : cases) {
    Screen s, solid;
    for (Screen* each : {&s, &solid}) {
      each->draw.set_color(5);
      each->draw.rectangle(true, 0, 0, 99, 99);
      each->draw.set_color(9);
    }
    s.draw.set_fill_mask(kHatch);
    c.draw(s.draw);
    c.draw(solid.draw);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        ASSERT_EQ(s.at(x, y), solid.at(x, y) == 9 && mask_bit(x, y) ? 9 : 5) << c.name << " at " << x << "," << y;
  }
}

// ---- flood fill

TEST(DrawFloodFill, StopsAtTheBoundaryColourOnly) {
  // The fill colour is the current colour, 4, and the third argument names the boundary colour.
  // The colour-7 line is not the boundary, so it is painted over. 21 * 11 = 231 pixels: the
  // outline and its interior.
  Screen s;
  s.draw.set_color(4);
  s.draw.rectangle(false, 10, 10, 30, 20);  // the boundary
  s.draw.set_color(7);
  s.draw.move_to(12, 12);
  s.draw.line_to(28, 18);  // another colour inside: filled over
  s.draw.set_color(4);
  s.draw.flood_fill(20, 15, 4);
  for (int y = 11; y <= 19; ++y)
    for (int x = 11; x <= 29; ++x) ASSERT_EQ(s.at(x, y), 4);
  EXPECT_EQ(s.count_set(), 21 * 11);
}

// The one-pixel diagonal line from (0,40) to (40,0) has pixels that touch only at corners, so the
// fill may move between 4-neighbours only. (39,0) on the seed's side is filled, while (41,0) and
// (1,40) beyond the line stay clear.
TEST(DrawFloodFill, DoesNotPassADiagonalWall) {
  Screen s;
  s.draw.set_color(2);
  s.draw.move_to(0, 40);
  s.draw.line_to(40, 0);
  s.draw.set_color(3);
  s.draw.flood_fill(5, 5, 2);
  EXPECT_EQ(s.at(0, 0), 3);
  EXPECT_EQ(s.at(39, 0), 3);
  EXPECT_EQ(s.at(41, 0), 0);
  EXPECT_EQ(s.at(1, 40), 0);
}

// A seed already in the boundary colour, or outside the clip region, leaves the screen unchanged.
TEST(DrawFloodFill, SeedOnTheBoundaryOrOutsideTheClipDoesNothing) {
  Screen s;
  s.draw.set_color(2);
  s.draw.set_pixel(5, 5);
  s.draw.flood_fill(5, 5, 2);
  EXPECT_EQ(s.count_set(), 1);
  s.draw.set_clip_region(100, 100, 200, 200);
  s.draw.flood_fill(50, 50, 2);
  EXPECT_EQ(s.count_set(), 1);
}

// Mode 18 has 480 rows. With the mask set, the fill must still reach all 640 x 480 positions, yet
// set only those with a one bit.
TEST(DrawFloodFill, FillsTheWholeScreenOfATallMode) {
  Screen s(18);
  s.draw.set_color(1);
  s.draw.set_fill_mask(kHatch);
  s.draw.flood_fill(320, 240, 15);
  int set = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) set += s.at(x, y) == 1 && mask_bit(x, y);
  EXPECT_EQ(set, s.count_set());
  EXPECT_EQ(set, 640 * 480 / 4);
}

// ---- modes

TEST(DrawModes, TextModesDrawNothing) {
  // In mode 3 no pixels exist, so every drawing call must leave the pixel buffer empty.
  Screen s(3);
  s.draw.set_color(4);
  s.draw.set_fill_mask(kHatch);
  s.draw.move_to(0, 0);
  s.draw.line_to(100, 100);
  s.draw.rectangle(true, 0, 0, 100, 100);
  s.draw.rectangle(false, 0, 0, 100, 100);
  s.draw.ellipse(true, 0, 0, 100, 100);
  s.draw.arc(0, 0, 100, 100, 100, 50, 0, 50);
  s.draw.flood_fill(5, 5, 1);
  s.draw.set_pixel(1, 1);
  s.draw.plot_solid(1, 1);
  s.draw.solid_line(0, 0, 10, 10);
  EXPECT_TRUE(s.video.pixels().empty());
  EXPECT_EQ(s.draw.current_position().x, 100);  // the state still follows the calls
}

// After set_mode(18) and reset, the clip region covers the whole 640 x 480 screen again and the
// mask is solid, so one filled rectangle sets every pixel.
TEST(DrawModes, ResetRestoresTheDefaults) {
  Screen s;
  s.draw.set_color(3);
  s.draw.set_line_style(0x0F0F);
  s.draw.set_fill_mask(kHatch);
  s.draw.set_clip_region(10, 10, 20, 20);
  s.draw.move_to(5, 5);
  s.video.set_mode(18);
  s.draw.reset();
  EXPECT_EQ(s.draw.color(), 15);
  EXPECT_EQ(s.draw.line_style(), 0xFFFF);
  EXPECT_EQ(s.draw.current_position().x, 0);
  s.draw.rectangle(true, 0, 0, 639, 479);
  EXPECT_EQ(s.count_set(), 640 * 480);
}

}  // namespace
