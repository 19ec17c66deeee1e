/*
 * Runs the subject form as a loop: draw the window with every field, edit the current field, react
 * to a changed ID, then move, cancel or try to accept, depending on how the edit ended. The texts
 * live in a SubjectFormTexts between edits. Each edit copies one field into a fixed buffer and
 * trims the result back with field_text. Accepting calls read_subject_form; a wrong field rings
 * the bell, shows its message and becomes the field edited next.
 */
#include "instrument/subject_form.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <variant>

#include "base/text_cells.h"
#include "base/text_window.h"
#include "base/wait_key.h"
#include "instrument/subject_fields.h"
#include "pc/cp866.h"
#include "records/edit_field.h"
#include "station.h"

namespace vfs {

namespace {

// The window and its rows, zero-based, as the catalog's windows are drawn.
constexpr int kLeft = 1, kRight = 78, kTop = 6, kBottom = 17;
// Field i is drawn on row 8 + i, so the six fields fill rows 8 to 13, above the message row and
// the keys row and inside the window's rows 6 to 17.
constexpr int kFirstFieldRow = 8, kLabelColumn = 3, kFieldColumn = 15;
constexpr int kMessageRow = 15, kKeysRow = 16;
constexpr uint8_t kFrameAttribute = 0x1F;     // the catalog's frame
constexpr uint8_t kInteriorAttribute = 0x78;  // and interior
constexpr uint8_t kFieldAttribute = 0x70;     // a field: black on grey
constexpr uint8_t kMessageAttribute = 0x74;   // the message: red on grey
constexpr int kSingleFrame = 1;
constexpr std::string_view kKeys = "Tab, arrows: next field   Enter: accept   Esc: cancel   Eye: R, L or B";

int field_row(SubjectField field) { return kFirstFieldRow + static_cast<int>(field); }

// Each byte of the text goes into one cell, column after column, without conversion.
void write_text(TextCells& cells, int row, int column, std::string_view text, uint8_t attr) {
  for (std::size_t i = 0; i < text.size(); ++i)
    cells.put(row, column + static_cast<int>(i), static_cast<uint8_t>(text[i]), attr);
}

// The whole window is redrawn on every pass, which is how a new message or a filled-in field
// becomes visible.
void draw_form(Station& s, const SubjectFormTexts& texts, std::string_view message) {
  draw_text_window(s, kLeft, kRight, kTop, kBottom, kFrameAttribute, kSingleFrame, 1, 1, kInteriorAttribute,
                   " Subject ");
  TextCells cells(s);
  for (std::size_t i = 0; i < kSubjectFieldCount; ++i) {
    const auto field = static_cast<SubjectField>(i);
    const SubjectFieldLayout& layout = subject_field_layout(field);
    write_text(cells, field_row(field), kLabelColumn, layout.label, kInteriorAttribute);
    // Each field is cut or padded with blanks to its full length, so that its grey extent always
    // shows.
    std::string shown = texts[i].substr(0, layout.length);
    shown.resize(layout.length, ' ');
    write_text(cells, field_row(field), kFieldColumn, shown, kFieldAttribute);
  }
  write_text(cells, kMessageRow, kLabelColumn, message, kMessageAttribute);
  write_text(cells, kKeysRow, kLabelColumn, kKeys, kInteriorAttribute);
}

// Edits one field in place; how it was left, as edit_form_field says.
int16_t edit(Station& s, SubjectFormTexts& texts, SubjectField field) {
  const SubjectFieldLayout& layout = subject_field_layout(field);
  std::string& text = texts[static_cast<std::size_t>(field)];
  // The buffer is sized for the note, the longest field, so every field's length must not exceed
  // kSubjectNoteMax. Zero-initialising it makes the unused tail zero bytes, which field_text turns
  // into blanks and trims away.
  std::array<char, kSubjectNoteMax> buffer{};
  std::copy_n(text.begin(), std::min(text.size(), layout.length), buffer.begin());
  s.pc.show_cursor(true);
  // The editor receives one more than the zero-based column and row at which the form draws.
  const int16_t how = edit_form_field(s, static_cast<int16_t>(kFieldColumn + 1),
                                      static_cast<int16_t>(field_row(field) + 1), static_cast<int16_t>(layout.length),
                                      std::span<char>(buffer).first(layout.length), FieldEditing::overwrite);
  s.pc.show_cursor(false);
  // Only the field's length is read back from the buffer, so anything beyond it is dropped.
  text = field_text(std::string_view(buffer.data(), layout.length));
  return how;
}

SubjectField moved(SubjectField field, int step) {
  const auto count = static_cast<int>(kSubjectFieldCount);
  // Adding count keeps the left operand non-negative: moving up from id gives (0 - 1 + 6) % 6 = 5,
  // the note, and moving down from the note gives 0.
  return static_cast<SubjectField>((static_cast<int>(field) + step + count) % count);
}

}  // namespace

std::optional<SubjectAndEye> run_subject_form(Station& s, const std::optional<Subject>& subject,
                                              const std::optional<Eye>& eye, SubjectDirectory& known,
                                              std::chrono::year_month_day today) {
  SubjectFormTexts texts = subject_form_texts(subject, eye);
  // A subject chosen without an eye: the eye is what is missing.
  SubjectField at = subject && !eye ? SubjectField::eye : SubjectField::id;
  std::string message;
  for (;;) {
    draw_form(s, texts, message);
    // The ID is copied before the edit so that a change can be detected afterwards.
    const std::string id_before = texts[static_cast<std::size_t>(SubjectField::id)];
    const int16_t how = edit(s, texts, at);
    const std::string& id = texts[static_cast<std::size_t>(SubjectField::id)];
    // Another ID is another person: a known one's data, else none of the one before.
    if (at == SubjectField::id && id != id_before && !id.empty()) {
      const std::optional<Subject> found = known.find(pc::cp866_to_utf8(id));
      fill_in_known_subject(texts, found.value_or(Subject{}));
      // Any other new ID clears the message that an earlier fill-in may have set.
      message = found ? "A known subject: names and birth date filled in." : "";
    }
    switch (how) {
      // -1 cancels, and 1 and kFieldDown both move to the next field. Any other result tries to
      // accept the whole form.
      case -1: return std::nullopt;
      case 1:
      case kFieldDown: at = moved(at, 1); break;
      case kFieldUp: at = moved(at, -1); break;
      default: {
        auto read = read_subject_form(texts, today);
        if (auto* who = std::get_if<SubjectAndEye>(&read)) return *who;
        const auto& error = std::get<SubjectFieldError>(read);
        message = error.message;
        // The next pass edits the wrong field, with its message shown.
        at = error.field;
        bell(s);
        break;
      }
    }
  }
}

}  // namespace vfs
