/*
 * Opens the SDL window and puts each frame into it. show renders the screen into picture_ as
 * palette indexes. It then writes scaled pixels either straight into the window surface or, when
 * open set up a renderer, into a streaming texture that the renderer copies. The surface path
 * remembers the picture, colours, placement and surface it last sent. Later frames then send only
 * the band of rows that changed, unless invalidate or a change in any of those forces a whole
 * frame.
 */
#include "frontends/sdl/window.h"

#include <cstdlib>

#include "frontends/common/progress_title.h"
#include "pc/palette.h"

namespace frontends {

namespace {

// The picture of a text screen, which the window is sized for at start.
constexpr Size kTextPicture{640, 350};

// Both drawing paths write 4-byte pixels through uint32_t pointers, so an indexed or narrower
// format cannot be used.
bool is_32_bit_rgb(const SDL_PixelFormat* f) {
  return f && f->BytesPerPixel == 4 && !SDL_ISPIXELFORMAT_INDEXED(f->format);
}

bool supports(const SDL_RendererInfo& info, uint32_t format) {
  for (Uint32 i = 0; i < info.num_texture_formats; ++i)
    if (info.texture_formats[i] == format) return true;
  return false;
}

// Black bars around the picture at `r`.
void fill_bars(SDL_Surface* s, Rect r) {
  const Uint32 black = SDL_MapRGB(s->format, 0, 0, 0);
  // The four bars are full-width strips above and below the picture, then left and right of it
  // within its rows. For a 1000x700 surface with the picture at x=20, y=0, size 960x700, both
  // strips have height 0 and are skipped, and each side bar is 20 wide.
  SDL_Rect bars[4] = {{0, 0, s->w, r.y},
                      {0, r.y + r.height, s->w, s->h - r.y - r.height},
                      {0, r.y, r.x, r.height},
                      {r.x + r.width, r.y, s->w - r.x - r.width, r.height}};
  for (const SDL_Rect& b : bars)
    if (b.w > 0 && b.h > 0) SDL_FillRect(s, &b, black);
}

}  // namespace

std::unique_ptr<Window> Window::open(int scale, bool aspect, std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The window surface goes straight to the display server (shared memory on X11)
  // rather than through a GL texture: no graphics driver is loaded for a picture that
  // only needs copying. The environment variable of the same hint still decides.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Size display = display_size(kTextPicture, aspect);
  SDL_Rect usable{0, 0, display.width, display.height + 64};
  // Usable bounds leave out the desktop's panels; the full display bounds are the fallback. If
  // both queries fail, usable keeps the display size plus 64 in height.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  int s = initial_scale(display, Size{usable.w, usable.h}, scale);

  SDL_Window* window = SDL_CreateWindow(progress_title("").c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        display.width * s, display.height * s, SDL_WINDOW_RESIZABLE);
  if (!window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 160, 120);
  std::unique_ptr<Window> w(new Window(window, aspect));
  // A non-empty SDL_RENDER_DRIVER skips the surface, so the renderer path is taken.
  const char* driver = std::getenv("SDL_RENDER_DRIVER");
  SDL_Surface* surface = (driver && *driver) ? nullptr : SDL_GetWindowSurface(window);
  // The renderer is tried only when the surface is missing or not 32-bit RGB. On the failure
  // return, w is destroyed and so releases the window.
  if (!(surface && is_32_bit_rgb(surface->format)) && !w->use_renderer()) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return nullptr;
  }
  return w;
}

bool Window::use_renderer() {
  // No vsync: presenting must never hold the station up; the presenter paces frames.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) return false;
  SDL_RendererInfo info{};
  // RGB888 is preferred; ARGB8888 is taken only when the renderer lists it and not RGB888. If the
  // info query fails, RGB888 is kept and presentation_ stays "surface".
  uint32_t format = SDL_PIXELFORMAT_RGB888;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    presentation_ = info.name ? info.name : "renderer";
    if (!supports(info, format) && supports(info, SDL_PIXELFORMAT_ARGB8888)) format = SDL_PIXELFORMAT_ARGB8888;
  }
  texture_format_ = SDL_AllocFormat(format);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Without a pixel format the palette cannot be mapped, so the renderer counts as unusable.
  return texture_format_ != nullptr;
}

Window::~Window() {
  // The texture and the format go before the renderer that made the texture, and the renderer
  // before its window.
  if (texture_) SDL_DestroyTexture(texture_);
  if (texture_format_) SDL_FreeFormat(texture_format_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

int64_t Window::refresh_period_ns() const {
  SDL_DisplayMode mode{};
  int index = SDL_GetWindowDisplayIndex(window_);
  // Nanoseconds per frame come from the current mode's rate: 144 Hz gives 6944444 ns. An unknown
  // display or rate falls back to 60 Hz, 16666666 ns.
  if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0)
    return 1'000'000'000LL / mode.refresh_rate;
  return 1'000'000'000LL / 60;
}

PixelColors Window::pixel_colors(const ScreenView& screen, const SDL_PixelFormat* format) const {
  PixelColors colors{};
  for (std::size_t i = 0; i < colors.size(); ++i) {
    // Each palette entry's components are widened to 8 bits with to8, then mapped to a pixel of
    // the destination format.
    pc::LongColor c = screen.palette[i];
    colors[i] = SDL_MapRGB(format, pc::Palette::to8(pc::Palette::red(c)), pc::Palette::to8(pc::Palette::green(c)),
                           pc::Palette::to8(pc::Palette::blue(c)));
  }
  return colors;
}

Rect Window::place(Size output) const {
  // The picture's display size under the aspect setting, placed within the output by picture_rect.
  return picture_rect(display_size(Size{picture_.width, picture_.height}, aspect_), output);
}

void Window::show(const ScreenView& screen, bool blink_on) {
  // render_screen overwrites whatever buffer the last swap on the surface path left in picture_.
  render_screen(screen, blink_on, picture_);
  if (renderer_)
    show_with_renderer(screen);
  else
    show_on_surface(screen);
}

void Window::show_on_surface(const ScreenView& screen) {
  // The surface changes with the window's size; SDL hands out the current one.
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  // A surface that is missing or not 32-bit RGB is skipped, and the shown state stays as it was.
  if (!s || !is_32_bit_rgb(s->format)) return;
  Rect rect = place(Size{s->w, s->h});
  PixelColors colors = pixel_colors(screen, s->format);
  // Any change of surface, placement, colours or picture size, or an invalidate, sends a whole
  // frame. The row comparison below looks at palette indexes only.
  bool whole = whole_frame_due_ || s != shown_surface_ || rect != shown_rect_ || colors != shown_colors_ ||
               picture_.width != shown_picture_.width || picture_.height != shown_picture_.height;
  RowRange rows{0, rect.height};
  if (!whole) {
    auto changed = changed_rows(picture_, shown_picture_);
    // changed_rows gives the range of picture rows that differ from the last frame; rows_showing
    // turns it into output rows at rect.height. With no difference the range is empty and nothing
    // is sent.
    rows = changed ? rows_showing(changed->first, changed->second, rect.height, picture_.height) : RowRange{};
  }
  if (whole) fill_bars(s, rect);
  if (rows.end > rows.first && SDL_LockSurface(s) == 0) {
    // origin is the picture's top-left pixel in the surface: rect.y rows of pitch bytes down, then
    // rect.x pixels of 4 bytes across. rows.first and rows.end limit the scaler to the band.
    auto* origin = static_cast<uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(rect.y) * s->pitch +
                   static_cast<std::ptrdiff_t>(rect.x) * 4;
    scaler_.scale(picture_, colors, Size{rect.width, rect.height}, reinterpret_cast<uint32_t*>(origin), s->pitch,
                  rows.first, rows.end);
    SDL_UnlockSurface(s);
  }
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (rows.end > rows.first) {
    // Only the changed band, in window coordinates, goes to the display server.
    SDL_Rect band{rect.x, rect.y + rows.first, rect.width, rows.end - rows.first};
    SDL_UpdateWindowSurfaceRects(window_, &band, 1);
  }
  // Swapping keeps the sent picture for the next comparison without copying it.
  std::swap(shown_picture_, picture_);
  shown_colors_ = colors;
  shown_rect_ = rect;
  shown_surface_ = s;
  whole_frame_due_ = false;
}

bool Window::ensure_texture(Size size) {
  // The texture is the placed picture's size, so a new placement size recreates it.
  if (texture_ && texture_size_ == size) return true;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ =
      SDL_CreateTexture(renderer_, texture_format_->format, SDL_TEXTUREACCESS_STREAMING, size.width, size.height);
  // A failed creation leaves texture_ null and the size empty, so the next frame tries again.
  texture_size_ = texture_ ? size : Size{};
  return texture_ != nullptr;
}

void Window::show_with_renderer(const ScreenView& screen) {
  Size output{};
  SDL_GetRendererOutputSize(renderer_, &output.width, &output.height);
  Rect rect = place(output);
  // The clear paints the bars with the black draw colour set in use_renderer. The whole picture is
  // scaled every frame, because a locked streaming texture need not hold the previous frame's
  // pixels.
  SDL_RenderClear(renderer_);
  if (rect.width > 0 && rect.height > 0 && ensure_texture(Size{rect.width, rect.height})) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
      scaler_.scale(picture_, pixel_colors(screen, texture_format_), Size{rect.width, rect.height},
                    static_cast<uint32_t*>(pixels), pitch);
      SDL_UnlockTexture(texture_);
      SDL_Rect dest{rect.x, rect.y, rect.width, rect.height};
      SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    }
  }
  // The frame is presented even when nothing was drawn, so the cleared output still shows.
  SDL_RenderPresent(renderer_);
}

void Window::toggle_fullscreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  // Full screen takes the desktop's resolution rather than switching display mode; a second call
  // returns to a window.
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // The mouse pointer has no business over a full-screen stimulus.
  SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
}

void Window::set_title(const std::string& title) {
  // show_title calls this on every pass of the frontend's wait loop, so an unchanged title skips
  // the call to SDL.
  if (title_ == title) return;
  title_ = title;
  SDL_SetWindowTitle(window_, title.c_str());
}

void Window::hide() { SDL_HideWindow(window_); }

}  // namespace frontends
