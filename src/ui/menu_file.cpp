#include "ui/menu_file.h"

#include "pc/text_scan.h"
#include "station.h"

namespace vfs {

namespace {

constexpr int16_t kMaxScreens = 39;
constexpr std::size_t kFirstBlockCell = 40;
constexpr std::size_t kHeaderValues = 10;
constexpr int16_t kBlockEnd = 999;
enum Section { labels = 0, items = 1, fields = 2, key_labels = 3 };

// Reads "menu.ini" into the model, passing over what it does not keep in blocks. Every loop also ends at the
// end of the file, and a model that is full ends loading: a damaged file gives the
// screens read completely up to that point.
class MenuReader {
 public:
  MenuReader(pc::DosFile& f, std::array<int16_t, kMenuModelCells>& model) : f_(f), model_(model) {}

  void read_all() {
    next_char();
    while (cur_ != '-' && cur_ >= 0) {
      if (model_[0] >= kMaxScreens) return;
      if (!read_screen()) return;
    }
  }

 private:
  int next_char() { return cur_ = f_.getc(); }
  bool at_end() const { return cur_ < 0; }

  void put(int16_t value) {
    if (next_ >= model_.size()) {
      full_ = true;
      return;
    }
    model_[next_++] = value;
  }
  void put_char(int c) { put(static_cast<int16_t>(static_cast<int8_t>(static_cast<uint8_t>(c)))); }
  void put_ints(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      int16_t value = 0;
      // A token that is not a number leaves 0 in its cell; the line's rest is skipped.
      if (pc::scan_int16(f_, value) != pc::Scan::ok) value = 0;
      put(value);
    }
  }
  void start_section(std::size_t block, Section section) {
    model_[block + static_cast<std::size_t>(section)] = static_cast<int16_t>(next_ - block);
  }
  // Reads characters until a line feed (or the end of the file) has been read.
  void skip_through_line_end() { cur_ = f_.skip_until('\n'); }
  // Stores the text between the next two double quotes, ended by a 0 cell.
  void read_quoted_text() {
    cur_ = f_.skip_until('"');
    for (;;) {
      next_char();
      if (cur_ == '"' || at_end()) break;
      if (full_) {
        // Nothing more is kept: pass over the rest of the text at once.
        cur_ = f_.skip_until('"');
        break;
      }
      put_char(cur_);
    }
    put(0);
  }

  void read_text_lines(std::size_t block, char mark, Section section, std::size_t values) {
    if (cur_ != mark) return;
    start_section(block, section);
    while (cur_ == mark && !full_) {
      put_ints(values);
      read_quoted_text();
      skip_through_line_end();
      next_char();
    }
    put(0);
  }

  void read_field_line(std::size_t block) {
    if (cur_ != '*') return;
    start_section(block, fields);
    do {
      put_ints(6);
      cur_ = f_.skip_until('*', '\n');
    } while (cur_ == '*' && !full_);
    put(0);
    next_char();
  }

  void read_key_labels(std::size_t block) {
    if (cur_ != '|') return;
    start_section(block, key_labels);
    for (;;) {
      next_char();
      if (cur_ == '\n' || at_end() || full_) break;
      if (cur_ == ',')
        put(0);
      else
        put_char(cur_);
    }
    next_char();
  }

  // False when the screen did not fit; it is then dropped.
  bool read_screen() {
    std::size_t block = next_;
    if (block + 4 + kHeaderValues >= model_.size()) return false;
    auto number = static_cast<int16_t>(model_[0] + 1);
    for (int i = 0; i < 4; ++i) put(0);
    put_ints(kHeaderValues);
    if (cur_ != '\n') skip_through_line_end();
    next_char();
    read_text_lines(block, '.', labels, 3);
    read_text_lines(block, ':', items, 6);
    read_field_line(block);
    read_key_labels(block);
    put(kBlockEnd);
    if (full_) return false;
    model_[0] = number;
    model_[static_cast<std::size_t>(number)] = static_cast<int16_t>(block);
    return true;
  }

  pc::DosFile& f_;
  std::array<int16_t, kMenuModelCells>& model_;
  int cur_ = -1;
  std::size_t next_ = kFirstBlockCell;
  bool full_ = false;
};

}  // namespace

void read_menu_file(pc::DosFile& f, MenuModel& model) {
  model.fill(0);
  MenuReader(f, model).read_all();
}

int16_t load_menu_file(Station& s) {
  s.ui.menu_model.fill(0);
  if (auto f = s.pc.dos().open_text("menu.ini")) read_menu_file(*f, s.ui.menu_model);
  s.ui.current_screen = 1;
  s.stimulus.preset_number = 1;
  return 0;
}

}  // namespace vfs
