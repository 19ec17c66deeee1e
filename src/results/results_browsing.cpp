#include "results/results_browsing.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/wait_key.h"
#include "records/record_files.h"
#include "station.h"

namespace vfs {

namespace {

constexpr std::size_t kNameBytes = 12;
constexpr std::size_t kDescriptionOffset = 13;
constexpr int kDescribedLines = 37;
constexpr int16_t kLastSelectableLine = 34;
constexpr int32_t kBrowseTimeout = 1400;  // about 7 s
constexpr int kDescriptionY = 320;

constexpr KeyCode kScaleKeyNarrow = 49;  // digit 1
constexpr KeyCode kScaleKeyWide = 25;
constexpr KeyCode kScaleKeyMiddle = 50;  // digit 2

// The DiagnosisTexts as lines of 56 bytes; a line that would start outside the slot
// counts as empty.
struct DiagnosisLines {
  const RecordSlot& slot;

  static std::size_t start(int line) { return static_cast<std::size_t>(line) * kDiagnosisLineBytes; }
  bool empty(int line) const { return line < 0 || start(line) >= kSlotBytes || slot.bytes[start(line)] == 0; }
  std::string_view name(int line) const {
    return {reinterpret_cast<const char*>(slot.bytes.data() + start(line)), kNameBytes};
  }
  // The text from character 13 up to its zero, CR or LF (a stored line end would be
  // drawn as the font's default character); a line without terminator runs on, but
  // never past the slot.
  std::string_view description(int line) const {
    const std::size_t from = std::min(start(line) + kDescriptionOffset, kSlotBytes);
    const auto* first = reinterpret_cast<const char*>(slot.bytes.data() + from);
    const std::string_view text{first, strnlen(first, kSlotBytes - from)};
    return text.substr(0, text.find_first_of("\r\n"));
  }
};

}  // namespace

void show_record_description(Station& s) {
  const auto description = record_description(s);
  const std::string_view text = description.value_or(std::string_view{});
  DescriptionBox& drawn = s.results.drawn_description;
  // Another text never lands on the previous one: its box goes back to the background
  // first. The same text is drawn again over itself, which leaves the picture as it is.
  if (drawn.width > 0 && drawn.text != text) {
    s.pc.set_color(0);
    s.pc.draw_rectangle(true, drawn.x, drawn.y, drawn.x + drawn.width - 1, drawn.y + drawn.height - 1);
    drawn = {};
  }
  if (!description) return;
  const auto& palette = s.config.diagram_palette;
  // A palette whose background and white are alike would hide white text.
  s.pc.set_color(palette[0] == palette[15] ? 9 : 15);
  const auto length = static_cast<int32_t>(text.size());
  const int32_t column = std::max<int32_t>((40 - length) / 2, 0);
  const int32_t x = 16 * column + 7;
  s.pc.move_to(x, kDescriptionY);
  s.pc.output_font_text(text);
  drawn = {x, kDescriptionY, s.pc.get_current_position().x - x, s.pc.fonts().selected_height(), std::string(text)};
}

namespace {

void apply_scale_key(Station& s, KeyCode key) {
  auto& p = s.config.params;
  auto set = [&p](float rt_low, float rt_high, float mu_low, float mu_high) {
    p[0] = rt_low;
    p[1] = rt_high;
    p[2] = mu_low;
    p[3] = mu_high;
  };
  if (key == kScaleKeyNarrow) set(0.2f, 0.8f, 6.0f, 16.0f);
  if (key == kScaleKeyWide) set(0.2f, 1.5f, 10.0f, 40.0f);
  if (key == kScaleKeyMiddle) set(0.2f, 1.0f, 8.0f, 28.0f);
}

int16_t last_listed_line(const DiagnosisLines& lines) {
  int16_t line = 0;
  while (!lines.empty(line + 1)) ++line;
  return line;
}

int16_t moved_selection(const DiagnosisLines& lines, int16_t selection, KeyCode key) {
  switch (key) {
    case KEY_END: return last_listed_line(lines);
    case KEY_HOME: return 0;
    case KEY_UP: return static_cast<int16_t>(selection - 1);
    case KEY_PGUP: return static_cast<int16_t>(selection - 7);
    case KEY_DOWN: return static_cast<int16_t>(selection + 1);
    case KEY_PGDN: return static_cast<int16_t>(selection + 7);
    case KEY_TIMEOUT: return static_cast<int16_t>(selection + 1);
    default: return selection;
  }
}

// Loads the record that the line names, from the directory of file_picture. A record
// that does not load or holds no measurements leaves name, path and slot as they were,
// so the caption keeps naming the diagram on screen.
bool load_listed_record(Station& s, const DiagnosisLines& lines, int16_t line) {
  auto& r = s.records;
  const auto name = r.record_file_name;
  const auto path_before = r.record_path;
  const RecordSlot slot = r.current_record();
  r.record_file_name.assign(lines.name(line));
  std::string path(r.file_picture.view());
  path += r.record_file_name.view();
  r.record_path.assign(path);
  if (read_record(s) == 0 && r.current_record().value_count() != 0.0f) return true;
  r.record_file_name = name;
  r.record_path = path_before;
  r.current_record() = slot;
  return false;
}

}  // namespace

std::optional<std::string_view> record_description(Station& s) {
  const DiagnosisLines lines{s.records.diagnosis_texts()};
  const auto& name = s.records.record_file_name.chars;
  for (int line = 0; line < kDescribedLines && !lines.empty(line); ++line) {
    if (std::memcmp(lines.name(line).data(), name.data(), kNameBytes) == 0) return lines.description(line);
  }
  return std::nullopt;
}

BrowseOutcome browse_step(Station& s, int16_t& selection) {
  show_record_description(s);
  const KeyCode key = wait_key_unattended(s, kBrowseTimeout);
  if (key == KEY_ESC || key == KEY_F10) return {BrowseNext::leave, 1};
  if (s.results.marked_count < 2) return {BrowseNext::leave, 0};

  apply_scale_key(s, key);
  const DiagnosisLines lines{s.records.diagnosis_texts()};
  selection = moved_selection(lines, selection, key);
  if (selection < 0 || selection > kLastSelectableLine) selection = 0;
  if (lines.empty(selection)) {
    selection = 0;
    return {BrowseNext::wait, 0};
  }
  if (!load_listed_record(s, lines, selection)) return {BrowseNext::wait, 0};
  return {BrowseNext::draw, 0};
}

}  // namespace vfs
