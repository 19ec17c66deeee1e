// The virtual PC: the services that the station's DOS program used, composed of small
// units (clock, keyboard, text pages, video with palette and drawing, fonts, console,
// DOS files, child processes). The station calls only this object; its host (pc/host.h)
// shows it and feeds it keys. Nothing here busy-waits: every wait presents the screen and
// blocks in the host until a key arrives or the deadline passes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/clock.h"
#include "pc/dos_files.h"
#include "pc/draw.h"
#include "pc/fonts.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/palette.h"
#include "pc/text_pages.h"
#include "pc/video.h"

namespace pc {

// Timing matters while one lives: the host raises its priority where it may.
class TimingCritical {
 public:
  explicit TimingCritical(Host& host) : host_(host) { host_.timing_critical(true); }
  TimingCritical(const TimingCritical&) = delete;
  TimingCritical& operator=(const TimingCritical&) = delete;
  ~TimingCritical() { host_.timing_critical(false); }

 private:
  Host& host_;
};

class Pc {
 public:
  // Attaches the keyboard to the host, which must outlive the PC.
  Pc(Host& host, std::filesystem::path current_directory);
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  // ---- units
  Clock& clock() { return host_.clock(); }
  Keyboard& keyboard() { return keyboard_; }
  TextPages& text_pages() { return text_; }
  Video& video() { return video_; }
  Draw& draw() { return draw_; }
  Fonts& fonts() { return fonts_; }
  DosFiles& dos() { return dos_; }
  Host& host() { return host_; }

  // ---- clock
  uint32_t ticks() { return clock().ticks(); }
  int64_t calendar_seconds() { return clock().calendar_seconds(); }
  int64_t calendar_nanos() { return clock().calendar_nanos(); }
  Nanos now() { return clock().now(); }

  // ---- keyboard (console input without echo)
  bool key_waiting() const { return keyboard_.key_waiting(); }
  // A key read without time-out: blocks until a key byte is there.
  uint8_t read_key();
  // A key read that gives up at the deadline (nothing then); timeout_units only tells
  // the host what the station asked for.
  std::optional<uint8_t> read_key_until(Nanos deadline, int32_t timeout_units);
  // Takes a waiting byte without blocking and without notifying (emptying the buffer).
  std::optional<uint8_t> take_key() { return keyboard_.take(); }
  // Takes the keys the host still holds into the buffer, without blocking: emptying
  // the buffer right after loses every key typed before.
  void drain_pending_input() { host_.drain_pending_input(); }
  // Brackets a wait_key: the buffer is empty and the station waits timeout units, up
  // to the deadline.
  void begin_key_wait(int32_t timeout_units, Nanos deadline);
  void end_key_wait(int16_t key);
  // The deadline of the last key wait begun.
  Nanos key_wait_deadline() const { return key_wait_deadline_; }
  // The stamp of the first frame presented after this call, once it is presented.
  void watch_next_frame() { host_.watch_next_frame(); }
  std::optional<Nanos> watched_frame() const { return host_.watched_frame(); }
  // Presents the screen and blocks until the deadline or (wake_on_key) a waiting key.
  void idle_until(std::optional<Nanos> deadline, bool wake_on_key);

  // ---- screen state and text: the video mode, the active and visible text pages, text
  // colours, the text position, text output and the cursor
  bool set_video_mode(int16_t mode);
  int16_t video_mode() const { return video_.mode().number; }
  int set_active_page(int page);
  int set_visual_page(int page);
  // The 4000 bytes of a text page, for direct writes into video memory.
  std::span<uint8_t, kTextPageBytes> text_page(int page) {
    return std::span<uint8_t, kTextPageBytes>(text_.page(page));
  }
  int16_t get_text_color() const { return text_.text_color(); }
  void set_text_color(int16_t color) { text_.set_text_color(color); }
  int32_t get_background_color() const;
  void set_background_color(int32_t color);
  void get_text_position(int16_t& row, int16_t& column) const;
  void set_text_position(int16_t row, int16_t column);
  void output_text(std::string_view cp866);
  void show_cursor(bool on) { text_.show_cursor(on); }
  bool cursor_visible() const { return text_.cursor_visible(); }
  void clear_screen();

  // ---- palette
  void remap_palette(int index, LongColor color) { video_.palette().remap(index, color); }
  void remap_all_palette(const PaletteColors& colors) { video_.palette().remap_all(colors); }
  const PaletteColors& palette() const { return video_.palette().colors(); }

  // ---- drawing (graphics modes)
  void set_color(int16_t color) { draw_.set_color(color); }
  int16_t get_color() const { return draw_.color(); }
  void set_line_style(uint16_t style) { draw_.set_line_style(style); }
  void set_fill_mask(const std::optional<FillMask>& mask) { draw_.set_fill_mask(mask); }
  void move_to(int x, int y) { draw_.move_to(x, y); }
  void line_to(int x, int y) { draw_.line_to(x, y); }
  Point get_current_position() const { return draw_.current_position(); }
  void draw_rectangle(bool filled, int x1, int y1, int x2, int y2) { draw_.rectangle(filled, x1, y1, x2, y2); }
  void draw_ellipse(bool filled, int x1, int y1, int x2, int y2) { draw_.ellipse(filled, x1, y1, x2, y2); }
  void draw_arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    draw_.arc(x1, y1, x2, y2, x3, y3, x4, y4);
  }
  void flood_fill(int x, int y, int16_t boundary) { draw_.flood_fill(x, y, boundary); }
  void set_pixel(int x, int y) { draw_.set_pixel(x, y); }
  void set_clip_region(int x1, int y1, int x2, int y2) { draw_.set_clip_region(x1, y1, x2, y2); }

  // ---- fonts
  int register_fonts(std::string_view dos_pattern);
  int set_font(std::string_view options);
  void output_font_text(std::string_view cp866);

  // ---- console (standard output): text at the text position, code 7 rings the bell
  void console_write(std::string_view cp866);

  // ---- child process: the screen is presented before it starts, and the host keeps
  // it shown while the child runs
  int run_program(const std::string& dos_name, const std::vector<std::string>& argv);

  // ---- what the host shows
  ScreenView screen() const;
  // The program is about to end with this status: the host sees the last screen and
  // gives the status to end with.
  int exiting(int status) { return host_.exiting(screen(), status); }

 private:
  // Text cells drawn into the framebuffer in graphics modes (8 x 14 or 8 x 16).
  void draw_text_cells(std::string_view cp866);

  Host& host_;
  Nanos key_wait_deadline_ = 0;
  Keyboard keyboard_;
  TextPages text_;
  Video video_;
  Draw draw_;
  Fonts fonts_;
  DosFiles dos_;
};

}  // namespace pc
