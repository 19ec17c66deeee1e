// The window and how a frame gets into it: the screen rendered to palette indexes, turned
// into the window's pixels at their final size and position (letterbox), and shown.
// The pixels are written straight into the window's surface, which the display server
// takes over shared memory: one pass over the picture, no graphics driver. Where the
// system has no such surface (or SDL_RENDER_DRIVER asks for one) an SDL renderer shows
// the same pixels through a texture.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "frontends/common/text_renderer.h"
#include "frontends/frontend.h"
#include "frontends/sdl/picture_geometry.h"
#include "frontends/sdl/picture_scaler.h"
#include "frontends/sdl/visual_bell.h"

namespace frontends {

class Window {
 public:
  // Opens the window (SDL's video must be initialised); nothing, with the reason in
  // error, when that fails.
  static std::unique_ptr<Window> open(int scale, bool aspect, std::string& error);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Shows the screen; on the window surface only the rows that differ from the last
  // frame are sent (a blinking cell, a changed line), unless the picture was lost.
  void show(const ScreenView& screen, bool blink_on);
  // The window lost its picture (exposed, resized): the next frame is sent whole.
  void invalidate() { whole_frame_due_ = true; }
  void toggle_fullscreen();
  // Sets the window's title (the progress line, the visual bell's mark); nothing is sent
  // when unchanged.
  void set_title(const std::string& title);
  void hide();

  // The refresh period of the display the window is on (60 Hz when unknown).
  int64_t refresh_period_ns() const;
  // How frames reach the screen: "surface" or the renderer's name.
  const std::string& presentation() const { return presentation_; }

 private:
  explicit Window(SDL_Window* window, bool aspect) : window_(window), aspect_(aspect) {}
  bool use_renderer();
  // The palette as pixels of `format`.
  PixelColors pixel_colors(const ScreenView& screen, const SDL_PixelFormat* format) const;
  // Where the picture goes in an output of this size.
  Rect place(Size output) const;
  void show_on_surface(const ScreenView& screen);
  void show_with_renderer(const ScreenView& screen);
  bool ensure_texture(Size size);

  SDL_Window* window_;
  bool aspect_;
  std::string presentation_ = "surface";
  SDL_Renderer* renderer_ = nullptr;  // only when the surface cannot be used
  SDL_Texture* texture_ = nullptr;
  Size texture_size_;
  SDL_PixelFormat* texture_format_ = nullptr;
  IndexedPicture picture_;
  PictureScaler scaler_;
  // What the window surface shows now, to send only what changes.
  IndexedPicture shown_picture_;
  PixelColors shown_colors_{};
  Rect shown_rect_;
  SDL_Surface* shown_surface_ = nullptr;
  bool whole_frame_due_ = true;
  std::string title_;
};

}  // namespace frontends
