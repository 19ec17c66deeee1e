// Draws the same sequences of primitives over a 640 x 350 picture of palette indexes
// with our drawing unit and with libgd, in one run, and prints the time of each family
// and the ratio ours / libgd (below 1.0: ours is faster).
//
//   bench_draw [repetitions]
#include <gd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "pc/draw.h"
#include "pc/video.h"

namespace {

// Both libraries draw on a picture of this size: libgd's image is created with it, and the scene's
// coordinates are drawn inside it.
constexpr int kWidth = 640, kHeight = 350;

// A linear congruential generator with a fixed seed, so every run builds the same scene. next(n)
// drops the low 8 bits of the state and returns a value in 0..n-1, so n must be positive.
struct Random {
  unsigned state = 2024;
  int next(int n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % static_cast<unsigned>(n));
  }
};

struct EllipseCase {
  int cx, cy, w, h;  // centre and full size in pixels (odd, so both libraries agree)
  int start_deg, end_deg;
};
struct LineCase {
  int x0, y0, x1, y1;
};
struct RectCase {
  int x1, y1, x2, y2;
};

struct Scene {
  std::vector<EllipseCase> ellipses;
  std::vector<LineCase> lines;
  std::vector<RectCase> rects;
  // The order of the next() calls fixes the scene, and both libraries draw from this one object.
  // Widths come out as 2*(5+0..149)+1, so 11..309, always odd. Centres lie anywhere on the
  // picture, so shapes may reach past its edges. A rectangle starting at x 589 with width 209 ends
  // at 798.
  Scene() {
    Random r;
    for (int i = 0; i < 200; ++i) {
      const int w = 2 * (5 + r.next(150)) + 1, h = 2 * (5 + r.next(100)) + 1;
      ellipses.push_back({r.next(kWidth), r.next(kHeight), w, h, r.next(360), r.next(360)});
    }
    for (int i = 0; i < 400; ++i) lines.push_back({r.next(kWidth), r.next(kHeight), r.next(kWidth), r.next(kHeight)});
    for (int i = 0; i < 200; ++i) {
      const int x = r.next(kWidth - 50), y = r.next(kHeight - 50);
      rects.push_back({x, y, x + 10 + r.next(200), y + 10 + r.next(150)});
    }
  }
};

// A direction at an angle, counterclockwise on the screen from 3 o'clock, as a point
// far out on that ray (our arcs take their ends as points).
void ray_point(const EllipseCase& e, int degrees, int& x, int& y) {
  // The point lies 1000 pixels out, far beyond any scene ellipse, whose half-width is at most 154.
  // Screen y grows downward, so the sine is subtracted: 90 degrees gives (cx, cy-1000), straight
  // up.
  const double a = degrees * 3.14159265358979 / 180.0;
  x = e.cx + static_cast<int>(1000 * std::cos(a));
  y = e.cy - static_cast<int>(1000 * std::sin(a));
}

// Each byte is one row of 8 pixels. Our fill mask takes the rows as they are, and libgd's tile
// reads bit 7-x of row y.
const pc::FillMask kMask = {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11};
// Our line style takes this word directly, and libgd's styled_lines turns it into a 16-entry
// style, most significant bit first.
const uint16_t kStyle = 0xFF0F;

class Ours {
 public:
  // video_ is declared before draw_, so it is constructed first; draw_ keeps a reference to it.
  Ours() : draw_(video_) {
    video_.set_mode(16);
    draw_.reset();
  }
  void clear() { std::fill(video_.pixels().begin(), video_.pixels().end(), uint8_t{0}); }
  void filled_ellipses(const Scene& s) {
    for (std::size_t i = 0; i < s.ellipses.size(); ++i) {
      const EllipseCase& e = s.ellipses[i];
      // Colours cycle through 1..15 and never use 0, the cleared background. libgd gets the same
      // index.
      draw_.set_color(static_cast<int16_t>(1 + i % 15));
      // This turns centre and full size into a bounding box. With odd sizes, w=11 gives
      // cx-5..cx+5, which is 11 pixels, the same width libgd is given.
      draw_.ellipse(true, e.cx - e.w / 2, e.cy - e.h / 2, e.cx + e.w / 2, e.cy + e.h / 2);
    }
  }
  void arcs(const Scene& s) {
    for (std::size_t i = 0; i < s.ellipses.size(); ++i) {
      const EllipseCase& e = s.ellipses[i];
      int x3, y3, x4, y4;
      // libgd's angles run clockwise on the screen from its start to its end; ours run
      // counterclockwise, so the same arc goes from gd's end to gd's start.
      ray_point(e, -e.end_deg, x3, y3);
      ray_point(e, -e.start_deg, x4, y4);
      draw_.set_color(static_cast<int16_t>(1 + i % 15));
      draw_.arc(e.cx - e.w / 2, e.cy - e.h / 2, e.cx + e.w / 2, e.cy + e.h / 2, x3, y3, x4, y4);
    }
  }
  void styled_lines(const Scene& s) {
    // The style is put back to solid after the loop, so the families drawn later get plain lines.
    draw_.set_line_style(kStyle);
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
      const LineCase& l = s.lines[i];
      draw_.set_color(static_cast<int16_t>(1 + i % 15));
      draw_.move_to(l.x0, l.y0);
      draw_.line_to(l.x1, l.y1);
    }
    draw_.set_line_style(0xFFFF);
  }
  void masked_rectangles(const Scene& s) {
    draw_.set_fill_mask(kMask);
    for (std::size_t i = 0; i < s.rects.size(); ++i) {
      const RectCase& r = s.rects[i];
      draw_.set_color(static_cast<int16_t>(1 + i % 15));
      draw_.rectangle(true, r.x1, r.y1, r.x2, r.y2);
    }
    // The mask is cleared so later fills are solid.
    draw_.set_fill_mask(std::nullopt);
  }
  // This builds the picture the flood fills run in. It has an outer outline with box
  // 10,5..628,343, which is centre 319,174 and size 619x339 as on the libgd side, plus 60 small
  // outlines, all in border colour 1.
  void fill_scene(const Scene& s) {
    clear();
    draw_.set_color(1);
    draw_.ellipse(false, 10, 5, 628, 343);
    for (std::size_t i = 0; i < 60; ++i) {
      const EllipseCase& e = s.ellipses[i];
      // An eighth of the full size each way: w=309 gives 309/8=38, so the box is cx-38..cx+38, 77
      // pixels wide. This matches libgd's 2*38+1.
      draw_.ellipse(false, e.cx - e.w / 8, e.cy - e.h / 8, e.cx + e.w / 8, e.cy + e.h / 8);
    }
  }
  void flood_fills(int times) {
    for (int i = 0; i < times; ++i) {
      draw_.set_color(static_cast<int16_t>(2 + i % 2));
      // The fill starts at 320,175, inside the outer outline, and stops at colour 1. Alternating
      // colours 2 and 3 means no fill paints a region the colour it already has.
      draw_.flood_fill(320, 175, 1);
    }
  }
  const std::vector<uint8_t>& pixels() const { return video_.pixels(); }

 private:
  pc::Video video_;
  pc::Draw draw_;
};

class Gd {
 public:
  // This allocates 16 palette entries with indexes 0..15, the same indexes our side draws with.
  // The colours themselves only need to differ.
  Gd() : im_(gdImageCreate(kWidth, kHeight)) {
    for (int i = 0; i < 16; ++i) gdImageColorAllocate(im_, i * 16, 255 - i * 16, i * 8);
    tile_ = gdImageCreate(8, 8);
    // The tile's first colour is made transparent, so only the mask's set bits paint under
    // gdTiled.
    const int transparent = gdImageColorAllocate(tile_, 0, 0, 0);
    tile_colour_ = gdImageColorAllocate(tile_, 255, 255, 255);
    gdImageColorTransparent(tile_, transparent);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        gdImageSetPixel(tile_, x, y, (kMask[static_cast<std::size_t>(y)] >> (7 - x)) & 1 ? tile_colour_ : transparent);
  }
  ~Gd() {
    gdImageDestroy(tile_);
    gdImageDestroy(im_);
  }
  void clear() { gdImageFilledRectangle(im_, 0, 0, kWidth - 1, kHeight - 1, 0); }
  void filled_ellipses(const Scene& s) {
    for (std::size_t i = 0; i < s.ellipses.size(); ++i) {
      const EllipseCase& e = s.ellipses[i];
      gdImageFilledEllipse(im_, e.cx, e.cy, e.w, e.h, static_cast<int>(1 + i % 15));
    }
  }
  void arcs(const Scene& s) {
    for (std::size_t i = 0; i < s.ellipses.size(); ++i) {
      const EllipseCase& e = s.ellipses[i];
      gdImageArc(im_, e.cx, e.cy, e.w, e.h, e.start_deg, e.end_deg, static_cast<int>(1 + i % 15));
    }
  }
  void styled_lines(const Scene& s) {
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
      const LineCase& l = s.lines[i];
      // The style is rebuilt for each line because its colour changes with i. Clear bits become
      // gdTransparent and leave the pixel as it was.
      int style[16];
      for (int b = 0; b < 16; ++b) style[b] = (kStyle >> (15 - b)) & 1 ? static_cast<int>(1 + i % 15) : gdTransparent;
      gdImageSetStyle(im_, style, 16);
      gdImageLine(im_, l.x0, l.y0, l.x1, l.y1, gdStyled);
    }
  }
  void masked_rectangles(const Scene& s) {
    // The tile is set once and used by every gdTiled fill that follows.
    gdImageSetTile(im_, tile_);
    for (std::size_t i = 0; i < s.rects.size(); ++i) {
      const RectCase& r = s.rects[i];
      gdImageFilledRectangle(im_, r.x1, r.y1, r.x2, r.y2, gdTiled);
    }
  }
  void fill_scene(const Scene& s) {
    clear();
    gdImageEllipse(im_, 319, 174, 619, 339, 1);
    for (std::size_t i = 0; i < 60; ++i) {
      const EllipseCase& e = s.ellipses[i];
      gdImageEllipse(im_, e.cx, e.cy, 2 * (e.w / 8) + 1, 2 * (e.h / 8) + 1, 1);
    }
  }
  void flood_fills(int times) {
    for (int i = 0; i < times; ++i) gdImageFillToBorder(im_, 320, 175, 1, 2 + i % 2);
  }

 private:
  gdImagePtr im_;
  gdImagePtr tile_;
  int tile_colour_ = 0;
};

// Returns the fastest of the runs, in seconds. It stays 1e30 if repetitions is 0, which main
// prevents.
double seconds_of(const std::function<void()>& work, int repetitions) {
  double best = 1e30;
  for (int r = 0; r < repetitions; ++r) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double>(end - start).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  // A count below 1 is raised to 1.
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const Scene scene;
  Ours ours;
  Gd gd;
  const int inner = 10;  // each timed run draws the family's sequence this many times
  // Each family's draw call is wrapped into a function that repeats it inner times. draw is copied
  // into the wrapper, and the rest is captured by reference to locals that live until main
  // returns.
  auto repeat = [&](auto draw) {
    return [&, draw] {
      for (int i = 0; i < inner; ++i) draw();
    };
  };
  struct Family {
    const char* name;
    std::function<void()> ours, gd;
  };
  const Family families[] = {
      {"filled ellipses", repeat([&] { ours.filled_ellipses(scene); }), repeat([&] { gd.filled_ellipses(scene); })},
      {"arcs", repeat([&] { ours.arcs(scene); }), repeat([&] { gd.arcs(scene); })},
      {"styled lines", repeat([&] { ours.styled_lines(scene); }), repeat([&] { gd.styled_lines(scene); })},
      {"fill-masked rectangles", repeat([&] { ours.masked_rectangles(scene); }),
       repeat([&] { gd.masked_rectangles(scene); })},
      {"flood fills", repeat([&] { ours.flood_fills(4); }), repeat([&] { gd.flood_fills(4); })},
  };
  // The families run in this order on the same pictures. The flood fills meet the borders drawn
  // here and whatever the families before them left in colour 1, alike on both sides.
  ours.fill_scene(scene);
  gd.fill_scene(scene);
  std::printf("%-24s %12s %12s %10s\n", "family", "ours (ms)", "libgd (ms)", "ours/libgd");
  bool all_faster = true;
  for (const Family& f : families) {
    const double a = seconds_of(f.ours, repetitions), b = seconds_of(f.gd, repetitions);
    std::printf("%-24s %12.3f %12.3f %10.2f\n", f.name, a * 1000, b * 1000, a / b);
    // The exit status is 0 only if every family was no slower than libgd's.
    all_faster = all_faster && a <= b;
  }
  std::printf("best of %d runs, each drawing the family's sequence %d times on 640 x 350\n", repetitions, inner);
  return all_faster ? 0 : 1;
}
