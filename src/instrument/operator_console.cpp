#include "instrument/operator_console.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/scoped_value.h"
#include "base/wait_key.h"
#include "exam/local_date.h"
#include "exam/subject_directory.h"
#include "instrument/attendance_scope.h"
#include "instrument/operator_keys.h"
#include "instrument/operator_quit.h"
#include "instrument/operator_screen.h"
#include "instrument/operator_texts.h"
#include "instrument/status_texts.h"
#include "instrument/subject_fields.h"
#include "instrument/subject_form.h"
#include "records/diagnosis_menu.h"
#include "records/record_files.h"
#include "station.h"
#include "ui/guided_flow.h"
#include "ui/help.h"
#include "ui/screen.h"

namespace vfs {

namespace {

// The file the operator chose in the catalog (closed with Enter), made the file the next
// read or write uses; nothing, with `how_to` on the status line, when the catalog was
// left another way.
std::optional<std::string> take_catalog_choice(Station& s, InstrumentState& instrument, ActionSlot mode,
                                               std::string_view how_to) {
  s.records.catalog_mode = action_number(mode);
  s.records.catalog_choice = {};
  run_action(s, mode);
  const CatalogChoice& choice = s.records.catalog_choice;
  if (choice.closing_key != KEY_ENTER || choice.file.view().empty()) {
    instrument.status = how_to;
    return std::nullopt;
  }
  s.records.record_path = choice.path;
  s.records.record_file_name = choice.file;
  return std::string(choice.path.view());
}

// True when a record was read (it is then the current record).
bool read_chosen_record(Station& s, InstrumentState& instrument) {
  const auto path =
      take_catalog_choice(s, instrument, ActionSlot::catalog_read, "Read cancelled: Enter on a file reads it.");
  if (!path) return false;
  if (read_record(s) != 0) {
    instrument.status = "Cannot read " + *path + " (missing, damaged or not a record).";
    return false;
  }
  instrument.status = "Read " + *path;
  run_action(s, ActionSlot::show_results);
  return true;
}

// True when the current record was written.
bool write_chosen_record(Station& s, InstrumentState& instrument) {
  const auto path = take_catalog_choice(s, instrument, ActionSlot::catalog_write,
                                        "Write cancelled: F, a new name, Enter and Enter again write it.");
  if (!path) return false;
  const RecordWrite w = write_current_record_to_chosen_file(s);
  if (w.result == RecordWriteResult::written) {
    instrument.status = "Record saved as " + *path;
    return true;
  }
  bell(s);
  instrument.status = "Not saved as " + *path + ": " + record_write_failure(w);
  return false;
}

void show_current_results(Station& s, InstrumentState& instrument) {
  if (s.records.current_record().value_count() == 0.0f) {
    bell(s);
    instrument.status = "No record to show: run a test (F3) or read one (F6).";
    return;
  }
  run_action(s, ActionSlot::show_results);
}

// The diagnosis menu reads its samples into the current record and may leave the
// catalog's mask at a group's folder; the operator's mask stays.
void open_diagnosis_menu(Station& s, InstrumentState& instrument) {
  const auto mask = s.records.file_picture;
  const RecordSlot before = s.records.current_record();
  diagnosis_menu(s, AfterSampleResults::back_to_caller);
  s.records.file_picture = mask;
  if (s.records.current_record().bytes != before.bytes)
    instrument.status = "Current record: the sample " + std::string(s.records.record_path.view());
}

// F10 or Esc asks first, on the status line: a stray Esc just after a test must not end
// the program. True when the operator answered yes; otherwise the status line that was
// there comes back with the next drawing.
bool operator_confirms_quit(Station& s, const InstrumentState& instrument, const MenuModel& screen,
                            const RecordSlot& last_saved) {
  draw_operator_screen(s, screen, quit_question(record_unsaved(s.records.current_record(), last_saved)),
                       subject_line(instrument.subject, instrument.eye));
  return confirms_quit(read_pc_key(s));
}

// The station's local date today, after which no birth date lies.
std::chrono::year_month_day station_today(Station& s) {
  const int64_t nanos = s.pc.calendar_nanos();
  const int64_t seconds = nanos / 1'000'000'000 - (nanos % 1'000'000'000 < 0 ? 1 : 0);
  return local_date(seconds).value_or(std::chrono::year_month_day{});
}

// The form over the console; true when it chose a subject and an eye (remembered for a
// later fill-in), false when Esc left the ones there were.
bool choose_subject(Station& s, InstrumentState& instrument) {
  MemorySubjectDirectory none;
  SubjectDirectory& known = instrument.subjects ? *instrument.subjects : none;
  const auto chosen = run_subject_form(s, instrument.subject, instrument.eye, known, station_today(s));
  if (!chosen) return false;
  instrument.subject = chosen->subject;
  instrument.eye = chosen->eye;
  known.remember(chosen->subject);
  return true;
}

// The tour as it runs unattended: nobody present, its demonstration tests; the console's
// settings come back after it.
void run_tour_once(Station& s, InstrumentState& instrument) {
  {
    const AttendanceScope tour(s, false, TestLength{}, FieldEditing::overwrite);
    run_guided_flow(s);
  }
  instrument.status = "The tour ended; the console is back.";
}

}  // namespace

int16_t run_operator_console(Station& s, InstrumentState& instrument) {
  const AttendanceScope console(s, true, TestLength{instrument.presentations, false}, FieldEditing::replace);
  const ScopedValue<std::optional<pc::PcKey>> response_key(s.stimulus.response_key, instrument.response_key);
  if (instrument.status.empty())
    instrument.status = "Arrows choose a preset; F3 or Enter tests, F4 runs the tour, F10 or Esc ends.";
  // The current record as last kept, read or written: ending the program warns when
  // the record in memory is another.
  RecordSlot last_saved = s.records.current_record();
  if (instrument.subject && instrument.subjects) instrument.subjects->remember(*instrument.subject);
  const auto screen = std::make_unique<MenuModel>();
  load_operator_menu(s, *screen);
  const auto saved_now = [&] { last_saved = s.records.current_record(); };
  for (;;) {
    draw_operator_screen(s, *screen, instrument.status, subject_line(instrument.subject, instrument.eye));
    const pc::PcKey key = read_pc_key(s);
    switch (operator_command(key)) {
      case OperatorCommand::move_preset:
        s.stimulus.preset_number = moved_preset(s.stimulus.preset_number, key.code);
        break;
      case OperatorCommand::run_test:
        if ((!instrument.subject || !instrument.eye) && !choose_subject(s, instrument)) {
          instrument.status = "No test: choose the subject and the eye first (F9).";
          break;
        }
        run_action(s, ActionSlot::run_test);
        instrument.status = test_status(instrument.last_test);
        if (!instrument.last_test.record_path.empty()) saved_now();
        break;
      case OperatorCommand::show_results: show_current_results(s, instrument); break;
      case OperatorCommand::show_points: run_action(s, ActionSlot::show_points); break;
      case OperatorCommand::help: show_help_page(s, *open_operator_help(s)); break;
      case OperatorCommand::diagnosis: open_diagnosis_menu(s, instrument); break;
      case OperatorCommand::tour: run_tour_once(s, instrument); break;
      case OperatorCommand::read_record:
        if (read_chosen_record(s, instrument)) saved_now();
        break;
      case OperatorCommand::write_record:
        if (write_chosen_record(s, instrument)) saved_now();
        break;
      case OperatorCommand::subject:
        instrument.status = choose_subject(s, instrument) ? "Subject and eye chosen: F3 tests."
                                                          : "Subject unchanged: Esc left the form.";
        break;
      case OperatorCommand::quit:
        if (operator_confirms_quit(s, instrument, *screen, last_saved)) return -1;
        break;
      case OperatorCommand::none: break;
    }
  }
}

}  // namespace vfs
