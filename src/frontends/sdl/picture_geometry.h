// Where and how large the PC's picture appears in the window. The monitor showed every
// mode at 4:3, so a 640 x 350 picture is shown 640 x 480 units large (aspect correction;
// without it, one unit per pixel). The picture is scaled by the largest whole factor that
// fits the window, centred with black bars around it (letterbox); only a window smaller
// than one unit per pixel gets a fractional scale. Scaling is nearest-neighbour: each
// window pixel shows the source pixel under its centre.
#pragma once

namespace frontends {

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// The size of the picture in units: 4:3 with aspect correction.
Size display_size(Size picture, bool aspect);

// The picture's place in a window (or full screen) of `output` pixels.
Rect picture_rect(Size display, Size output);

// The window scale when the program starts: `requested` when it is above 0, else the
// largest factor at which `display` (plus the window frame) fits the usable screen area;
// at least 1.
int initial_scale(Size display, Size usable_screen, int requested);

// The source pixel (row or column) that destination pixel `d` of `dest_length` shows
// when `source_length` pixels are stretched over `dest_length`.
inline int nearest_source(int d, int dest_length, int source_length) {
  return static_cast<int>((2LL * d + 1) * source_length / (2LL * dest_length));
}

// The destination rows [first, end) that show source rows first_source .. last_source;
// empty when a picture shrunk below its size skips them all.
struct RowRange {
  int first = 0;
  int end = 0;
  bool operator==(const RowRange&) const = default;
};
RowRange rows_showing(int first_source, int last_source, int dest_length, int source_length);

}  // namespace frontends
