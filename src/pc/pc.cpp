/*
 * Ties the PC's keyboard, video memory, text output, fonts and DOS state to a host. The
 * constructor attaches the keyboard, key reads loop on idle_until, which presents the screen and
 * lets the host wait, and screen() builds the view the host draws and the notifications carry.
 * Text output and page, colour and position calls are routed by whether the current mode is
 * graphics.
 */
#include "pc/pc.h"

#include "pc/process.h"

namespace pc {

Pc::Pc(Host& host, std::filesystem::path current_directory)
    : host_(host), draw_(video_), dos_(std::move(current_directory)) {
  draw_.reset();
  host_.attach(keyboard_);
}

uint8_t Pc::read_key() {
  if (!keyboard_.key_waiting()) {
    // Reported only when the buffer is empty, so a key that is already waiting gives no key-wait
    // notification.
    host_.key_wait_begins(-1, screen());
    while (!keyboard_.key_waiting()) idle_until(std::nullopt, true);
  }
  uint8_t b = *keyboard_.take();
  host_.key_read(b);
  return b;
}

std::optional<uint8_t> Pc::read_key_until(Nanos deadline, int32_t timeout_units) {
  if (!keyboard_.key_waiting()) {
    host_.key_wait_begins(timeout_units, screen());
    while (!keyboard_.key_waiting()) {
      // The deadline is checked before each wait; on time-out the host hears key 0 and the caller
      // gets nothing.
      if (clock().now() >= deadline) {
        host_.key_wait_ends(0);
        return std::nullopt;
      }
      idle_until(deadline, true);
    }
  }
  uint8_t b = *keyboard_.take();
  host_.key_read(b);
  return b;
}

void Pc::begin_key_wait(int32_t timeout_units, Nanos deadline) {
  key_wait_deadline_ = deadline;
  host_.key_wait_begins(timeout_units, screen());
}

void Pc::end_key_wait(int16_t key) { host_.key_wait_ends(key); }

void Pc::idle_until(std::optional<Nanos> deadline, bool wake_on_key) {
  // Returns without presenting when there is nothing to wait for, so a waiting key or a passed
  // deadline costs no frame.
  if (wake_on_key && keyboard_.key_waiting()) return;
  if (deadline && clock().now() >= *deadline) return;
  host_.present(screen());
  host_.wait(deadline, wake_on_key);
}

bool Pc::set_video_mode(int16_t mode) {
  if (!video_.set_mode(mode)) return false;
  draw_.reset();
  text_.reset();
  text_.show_cursor(!video_.graphics());
  host_.mode_set(video_.mode().number);
  return true;
}

// Graphics modes have only page 0: asking for it gives 0, and any other page gives -1.
int Pc::set_active_page(int page) { return video_.graphics() ? (page == 0 ? 0 : -1) : text_.set_active_page(page); }

int Pc::set_visual_page(int page) { return video_.graphics() ? (page == 0 ? 0 : -1) : text_.set_visual_page(page); }

int32_t Pc::get_background_color() const {
  // Text modes keep a colour index for the attribute; graphics modes map index 0.
  return video_.graphics() ? video_.palette().at(0) : text_.background_color();
}

void Pc::set_background_color(int32_t color) {
  if (video_.graphics())
    video_.palette().remap(0, color);
  else
    text_.set_background_color(color);
}

void Pc::get_text_position(int16_t& row, int16_t& column) const {
  row = static_cast<int16_t>(text_.row());
  column = static_cast<int16_t>(text_.column());
}

void Pc::set_text_position(int16_t row, int16_t column) {
  if (video_.graphics()) {
    // The text grid is derived from the mode; for example, 640 x 480 pixels with 16-row cells
    // gives 30 rows of 80 columns.
    int rows = video_.height() / video_.mode().cell_height;
    int cols = video_.width() / 8;
    text_.set_position(row, column, rows, cols);
  } else {
    text_.set_position(row, column);
  }
}

void Pc::output_text(std::string_view cp866) {
  if (video_.graphics())
    draw_text_cells(cp866);
  else
    text_.output_text(cp866);
}

void Pc::clear_screen() {
  if (video_.graphics()) {
    // Clearing in graphics sets every pixel to palette index 0 and moves the text position home.
    std::fill(video_.pixels().begin(), video_.pixels().end(), uint8_t{0});
    text_.set_position(1, 1);
  } else {
    text_.clear();
  }
}

int Pc::register_fonts(std::string_view dos_pattern) { return fonts_.register_fonts(dos_, dos_pattern); }

int Pc::set_font(std::string_view options) { return fonts_.set_font(options); }

void Pc::console_write(std::string_view cp866) {
  std::size_t start = 0;
  for (std::size_t i = 0; i <= cp866.size(); ++i) {
    // Splits at each BEL byte (7): the text between goes to the screen and to the host's stdout
    // hook, and each BEL rings the bell instead. For example, "a", BEL, "b" gives output a, a
    // bell, then output b.
    if (i == cp866.size() || cp866[i] == 7) {
      if (i > start) {
        std::string_view part = cp866.substr(start, i - start);
        output_text(part);
        host_.stdout_text(part);
      }
      if (i < cp866.size()) host_.bell();
      start = i + 1;
    }
  }
}

int Pc::run_program(const std::string& dos_name, const std::vector<std::string>& argv) {
  // The child may run long: the window shows the screen as it is now meanwhile.
  host_.present(screen());
  int status = -1;
  // Status stays -1 when the spawn fails; otherwise the host's wait status is turned into an exit
  // status.
  if (auto pid = spawn_program(dos_, dos_name, argv)) status = exit_status_of(host_.wait_child(*pid));
  host_.spawned(dos_name, status);
  return status;
}

ScreenView Pc::screen() const {
  ScreenView v;
  const ModeInfo& m = video_.mode();
  v.mode = m.number;
  v.graphics = m.graphics;
  // Text modes are shown as 80 x 25 cells; the 40-column modes are not used here.
  v.width = m.graphics ? m.width : kTextColumns;
  v.height = m.graphics ? m.height : kTextRows;
  v.cell_height = m.graphics ? m.cell_height : 14;
  v.palette = video_.palette().colors();
  v.cursor_row = text_.row();
  v.cursor_col = std::min(text_.column(), kTextColumns);
  // The cursor is never shown in graphics modes, whatever the text state says.
  v.cursor_visible = text_.cursor_visible() && !m.graphics;
  v.page = text_.visual_page();
  // Only one span is filled, chosen by the mode; the other stays empty.
  if (m.graphics)
    v.pixels = std::span<const uint8_t>(video_.pixels());
  else
    v.text = std::span<const uint8_t>(text_.page(text_.visual_page()));
  return v;
}

}  // namespace pc
