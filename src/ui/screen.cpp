/*
 * Draws screen s.ui.current_screen of a menu model into text memory and runs the ActionTable
 * operations that the model's codes name. The cell numbered like the screen holds where its block
 * starts. The block begins with four section offsets, counted from the block's start with 0
 * meaning no section, followed by ten header values. draw_model_screen reads the window from the
 * header, paints the background, the window and its frame, then writes the label texts, the
 * numbered items and the key bar. mark_function_key places its marks by the window that the last
 * draw stored in s.ui.
 */
#include "ui/screen.h"

#include <algorithm>

#include "base/conversions.h"
#include "base/text_cells.h"
#include "station.h"

namespace vfs {

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;
// read_menu_file ends each block with this cell, and the key labels, which have no 0 after the
// last one, run up to it.
constexpr int16_t kBlockEnd = 999;
constexpr uint8_t kKeyBarAttr = 27;
constexpr uint8_t kKeyNameAttr = 15;
// Each label gets six columns after its two-character key name, so a key takes eight columns in
// all.
constexpr int kKeyLabelChars = 6;

// Cells of the model; reads beyond it give 0, which ends every text and section.
class ModelCells {
 public:
  explicit ModelCells(const std::array<int16_t, kMenuModelCells>& model) : model_(model) {}
  int16_t at(long index) const {
    return index >= 0 && index < static_cast<long>(model_.size()) ? model_[static_cast<std::size_t>(index)] : 0;
  }

 private:
  const std::array<int16_t, kMenuModelCells>& model_;
};

uint8_t low_byte(int v) { return static_cast<uint8_t>(v & 0xFF); }

// Writes the text that starts at cell `i` up to its 0 cell; returns the index after it.
long write_model_text(const ModelCells& m, long i, TextCells& cells, int row, int col, uint8_t attr) {
  // Each cell's low byte is one character; the text ends at its 0 cell, which the returned index
  // steps past.
  for (; m.at(i) != 0; ++i, ++col) cells.put(row, col, low_byte(m.at(i)), attr);
  return i + 1;
}

void draw_key_bar(TextCells& cells, const ModelCells& m, long i) {
  // "F1" at columns 0-1, "F2" at 8-9, ..., "F0" for the tenth key at 72-73.
  std::array<uint8_t, kColumns> bar{};
  bar.fill(' ');
  for (int k = 1; k <= 10; ++k) {
    bar[static_cast<std::size_t>(8 * (k - 1))] = 'F';
    bar[static_cast<std::size_t>(8 * (k - 1) + 1)] = static_cast<uint8_t>('0' + k % 10);
  }
  bar[kColumns - 1] = 0;
  for (int col = 0; col < kColumns; ++col) {
    // The 'F' and the digit after it take kKeyNameAttr; every other column of the bar takes
    // kKeyBarAttr.
    bool key_name =
        bar[static_cast<std::size_t>(col)] == 'F' || (col > 0 && bar[static_cast<std::size_t>(col - 1)] == 'F');
    cells.put(kRows - 1, col, bar[static_cast<std::size_t>(col)], key_name ? kKeyNameAttr : kKeyBarAttr);
  }
  // Labels lie one after another, separated by 0 cells, and end at kBlockEnd. Label k starts at
  // column 2+8(k-1), so the tenth is at 74 and an eleventh (82) ends the loop.
  for (int k = 1;; ++k) {
    int col = 2 + 8 * (k - 1);
    if (col > kColumns - 1 || m.at(i) == kBlockEnd) break;
    // Characters past the sixth are passed over, not drawn, so a long label never reaches the next
    // key's name.
    for (int n = 0; m.at(i) != 0 && m.at(i) != kBlockEnd; ++n, ++i)
      if (n < kKeyLabelChars) cells.put_char(kRows - 1, col + n, low_byte(m.at(i)));
    if (m.at(i) == 0) ++i;
  }
}

}  // namespace

int16_t run_action(Station& s, int code) {
  // Codes outside the table and empty slots run nothing and give 0.
  if (code < 0 || code >= static_cast<int>(s.config.action_table.size())) return 0;
  Operation op = s.config.action_table[static_cast<std::size_t>(code)];
  return op ? op(s) : 0;
}

int16_t run_action(Station& s, ActionSlot slot) { return run_action(s, action_number(slot)); }

int16_t draw_screen(Station& s) { return draw_model_screen(s, s.ui.menu_model); }

int16_t draw_model_screen(Station& s, const MenuModel& model) {
  s.pc.set_visual_page(0);
  s.pc.set_active_page(0);
  const ModelCells m(model);
  int16_t screen = s.ui.current_screen;
  // Screen numbers run from 1 to the count in cell 0; any other number, or a block start below 1,
  // draws nothing and returns 0.
  if (screen < 1 || screen > m.at(0)) return 0;
  const long b = m.at(screen);
  if (b < 1) return 0;

  // The hundreds of the left code name an action. With 1205 at b+4 and width 30 at b+5, the window
  // spans columns 5 to 35 (1235 less 1200), and action 12 runs with s.ui already holding that
  // window.
  const int16_t left_code = m.at(b + 4);
  s.ui.window_left = left_code;
  s.ui.window_right = wrap16(left_code + m.at(b + 5));
  s.ui.window_top = m.at(b + 6);
  s.ui.window_bottom = wrap16(m.at(b + 6) + m.at(b + 7));
  if (int action = left_code / 100; action != 0) {
    s.ui.window_left = wrap16(s.ui.window_left - 100 * action);
    s.ui.window_right = wrap16(s.ui.window_right - 100 * action);
    run_action(s, action);
  }
  const int left = s.ui.window_left, right = s.ui.window_right;
  const int top = s.ui.window_top, bottom = s.ui.window_bottom;

  TextCells cells(s);
  // Rows 0 to 23 take the screen attribute of b+8; the frame style comes from b+12.
  cells.fill(0, kRows - 2, 0, kColumns - 1, low_byte(m.at(b + 8)));
  cells.fill(top, bottom, left, right, low_byte(m.at(b + 9)));
  cells.frame(left, right, top, bottom, m.at(b + 12));

  int16_t result = 0;
  // Label entries hold column code, row code and attribute, then the text. The two lowest decimal
  // digits place the text inside the window. A column code's hundreds name an action run after the
  // text, and the last such action's result is returned.
  if (int16_t start = m.at(b + 0); start != 0) {
    for (long i = b + start; m.at(i) != 0;) {
      int16_t col_code = m.at(i), row_code = m.at(i + 1);
      uint8_t attr = low_byte(m.at(i + 2));
      i = write_model_text(m, i + 3, cells, top + row_code % 100, left + col_code % 100, attr);
      if (col_code / 100 != 0) result = run_action(s, col_code / 100);
    }
  }
  if (int16_t start = m.at(b + 1); start != 0) {
    int number = 1;
    // Item entries hold six values before the text, and items are numbered from 1. The one equal
    // to s.stimulus.preset_number takes b+11's attribute, the others b+10's. The action here runs
    // before the text, and its result is dropped.
    for (long i = b + start; m.at(i) != 0; ++number) {
      int16_t col_code = m.at(i), row = m.at(i + 1);
      if (col_code / 100 != 0) run_action(s, col_code / 100);
      uint8_t attr = low_byte(number == s.stimulus.preset_number ? m.at(b + 11) : m.at(b + 10));
      i = write_model_text(m, i + 6, cells, top + row, left + col_code % 100, attr);
    }
  }
  if (int16_t start = m.at(b + 3); start != 0) draw_key_bar(cells, m, b + start);
  // The hundreds of the last header value name an action run after everything is drawn.
  if (int action = m.at(b + 13) / 100; action != 0) run_action(s, action);
  return result;
}

int16_t mark_function_key(Station& s, int16_t k) {
  // A positive k adds 128 to the attributes of key k's six label cells, and a negative k subtracts
  // 128 from the same cells. With window_left 0 and window_top 0, key 3 covers columns 18 to 23 of
  // row 24.
  int sign = k >= 0 ? 1 : -1;
  int key = k >= 0 ? k : -static_cast<int>(k);
  int row = s.ui.window_top + 24;
  int first = s.ui.window_left + 8 * (key - 1) + 2;
  TextCells cells(s);
  for (int col = first; col < first + kKeyLabelChars; ++col) cells.add_to_attr(row, col, 128 * sign);
  return 0;
}

}  // namespace vfs
