#include "records/diagnosis_menu.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/text_cells.h"
#include "base/wait_key.h"
#include "pc/keyboard.h"
#include "records/diagnosis_keys.h"
#include "records/diagnosis_lines.h"
#include "records/diagnosis_menu_text.h"
#include "records/record_files.h"
#include "station.h"
#include "ui/screen.h"

namespace vfs {

namespace {

constexpr int kMaxEntries = 25;  // letters A to Y
constexpr int16_t kListColumn = 30;
constexpr int kTitleFirstColumn = 32;  // zero-based: behind "A. "
constexpr uint8_t kHighlight = 11;
constexpr uint8_t kNormal = 1;
constexpr uint8_t kEnter = 13, kEsc = 27, kExtended = 0;
constexpr int32_t kClosingTimeout = 3000;

// The first screen row (one-based) of the list, centred on the number of groups that
// the file names; a list that would not fit is moved onto the screen.
int first_list_row(int paren_count, int entries) {
  int row = (pc::kTextRows - paren_count) / 2;
  if (entries > 0 && row + entries - 1 > pc::kTextRows) row = pc::kTextRows + 1 - entries;
  return std::max(row, 1);
}

void show_entries(Station& s, const DiagnosisMenuText& menu, int first_row, int entries) {
  for (int i = 0; i < entries; ++i) {
    s.pc.set_text_position(static_cast<int16_t>(first_row + i), kListColumn);
    s.pc.set_text_color(kHighlight);
    const char label[] = {static_cast<char>('A' + i), '.', ' '};
    s.pc.output_text(std::string_view(label, 3));
    s.pc.set_text_color(i == 0 ? kHighlight : kNormal);
    // A title ends at the screen's edge: it must neither wrap nor scroll the screen.
    std::string_view title = menu.title(i);
    s.pc.output_text(title.substr(0, std::min<std::size_t>(title.size(), pc::kTextColumns - kTitleFirstColumn)));
  }
}

void paint_row(Station& s, int one_based_row, uint8_t attribute) {
  TextCells cells(s);
  for (int column = kTitleFirstColumn; column < pc::kTextColumns; ++column)
    cells.put_attr(one_based_row - 1, column, attribute);
}

// Reads keys until a group is chosen; the letter of the chosen entry, or nothing for Esc
// or when no key comes for about 30 s.
std::optional<int> choose_group(Station& s, int first_row, int entries) {
  int selection = 0;
  for (;;) {
    // Nobody at the station: the menu closes as with Esc, so the guided tour goes on.
    std::optional<uint8_t> read = read_key_unattended(s);
    if (!read) return std::nullopt;
    uint8_t key = *read;
    if (key == kExtended) {
      uint8_t scan = s.pc.read_key();
      if (entries == 0 || (scan != pc::scan::Up && scan != pc::scan::Down)) continue;
      int next = scan == pc::scan::Down ? (selection + 1) % entries : (selection + entries - 1) % entries;
      paint_row(s, first_row + selection, kNormal);
      paint_row(s, first_row + next, kHighlight);
      selection = next;
      continue;
    }
    if (key == kEnter) return selection;
    if (key == kEsc) return std::nullopt;
    if (auto letter = diagnosis_letter_of(key)) return *letter;
    bell(s);
  }
}

// Joins a directory or file name onto a path; the fixed buffer keeps what fits.
template <std::size_t N>
void assign_joined(FixedText<N>& out, std::string_view a, std::string_view b) {
  std::string joined(a);
  joined.append(b);
  out.assign(joined);
}

}  // namespace

int16_t diagnosis_menu(Station& s) { return diagnosis_menu(s, AfterSampleResults::closing_pause); }

int16_t diagnosis_menu(Station& s, AfterSampleResults after) {
  RecordsState& rec = s.records;
  // The menu file is read into the description lines and the mask is emptied before a
  // key is read; leaving without a choice puts back what was in force, so the samples
  // of an unattended tour keep their descriptions and the mask from picture.ini stays.
  const auto mask_before = rec.file_picture;
  const RecordSlot texts_before = rec.diagnosis_texts();
  s.pc.clear_screen();
  rec.file_picture.chars.fill(0);

  DiagnosisMenuText menu;
  if (read_diagnosis_menu_text(s, menu)) {
    const int entries = menu.entry_count(kMaxEntries);
    const int first_row = first_list_row(menu.paren_count, entries);
    show_entries(s, menu, first_row, entries);
    std::optional<int> letter = choose_group(s, first_row, entries);
    if (!letter) {
      rec.file_picture = mask_before;
      rec.diagnosis_texts() = texts_before;
      draw_screen(s);
      return -1;
    }
    assign_joined(rec.file_picture, menu.directory(*letter), "\\");
  }

  assign_joined(rec.record_path, rec.file_picture.view(), "diagnost.ini");
  load_diagnosis_lines(s);
  const bool pause = after == AfterSampleResults::closing_pause;
  if (pause) draw_screen(s);

  const auto& lines = rec.diagnosis_texts().bytes;
  rec.record_file_name.chars.fill(0);
  std::copy_n(lines.begin(), kRecordFileNameBytes - 1, rec.record_file_name.chars.begin());
  if (pause) mark_function_key(s, 3);
  assign_joined(rec.record_path, rec.file_picture.view(), rec.record_file_name.view());

  s.results.marked_count = 2;
  if (read_record(s) == 0) run_action(s, ActionSlot::show_results);
  s.results.marked_count = 0;
  if (!pause) return 0;
  mark_function_key(s, -3);
  mark_function_key(s, 10);
  KeyCode k = wait_key_unattended(s, kClosingTimeout);
  mark_function_key(s, -10);
  return k == KEY_ESC ? -1 : 0;
}

}  // namespace vfs
