#include "instrument/operator_console.h"

#include <optional>
#include <string>
#include <string_view>

#include "base/scoped_value.h"
#include "base/wait_key.h"
#include "instrument/attendance_scope.h"
#include "instrument/operator_keys.h"
#include "instrument/operator_screen.h"
#include "instrument/status_texts.h"
#include "records/diagnosis_menu.h"
#include "records/record_files.h"
#include "station.h"
#include "ui/guided_flow.h"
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

void read_chosen_record(Station& s, InstrumentState& instrument) {
  const auto path =
      take_catalog_choice(s, instrument, ActionSlot::catalog_read, "Read cancelled: Enter on a file reads it.");
  if (!path) return;
  if (read_record(s) != 0) {
    instrument.status = "Cannot read " + *path + " (missing, damaged or not a record).";
    return;
  }
  instrument.status = "Read " + *path;
  run_action(s, ActionSlot::show_results);
}

void write_chosen_record(Station& s, InstrumentState& instrument) {
  const auto path = take_catalog_choice(s, instrument, ActionSlot::catalog_write,
                                        "Write cancelled: F, a new name, Enter and Enter again write it.");
  if (!path) return;
  const RecordWrite w = write_current_record_to_chosen_file(s);
  if (w.result == RecordWriteResult::written) {
    instrument.status = "Record saved as " + *path;
    return;
  }
  bell(s);
  instrument.status = "Not saved as " + *path + ": " + record_write_failure(w);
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
  diagnosis_menu(s);
  s.records.file_picture = mask;
  if (s.records.current_record().bytes != before.bytes)
    instrument.status = "Current record: the sample " + std::string(s.records.record_path.view());
}

// The tour as it runs unattended: nobody present, its demonstration tests; the console's
// settings come back after it.
void run_tour_once(Station& s, InstrumentState& instrument) {
  {
    const AttendanceScope tour(s, false, TestLength{});
    run_guided_flow(s);
  }
  instrument.status = "The tour ended; the console is back.";
}

}  // namespace

int16_t run_operator_console(Station& s, InstrumentState& instrument) {
  const AttendanceScope console(s, true, TestLength{instrument.presentations, false});
  const ScopedValue<std::optional<pc::PcKey>> response_key(s.stimulus.response_key, instrument.response_key);
  if (instrument.status.empty())
    instrument.status = "Arrows choose a preset; F3 or Enter tests, F4 runs the tour, F10 or Esc ends.";
  for (;;) {
    draw_operator_screen(s, instrument.status);
    const pc::PcKey key = read_pc_key(s);
    switch (operator_command(key)) {
      case OperatorCommand::move_preset:
        s.stimulus.preset_number = moved_preset(s.stimulus.preset_number, key.code);
        break;
      case OperatorCommand::run_test:
        run_action(s, ActionSlot::run_test);
        instrument.status = test_status(instrument.last_test);
        break;
      case OperatorCommand::show_results: show_current_results(s, instrument); break;
      case OperatorCommand::show_points: run_action(s, ActionSlot::show_points); break;
      case OperatorCommand::help: run_action(s, ActionSlot::help); break;
      case OperatorCommand::diagnosis: open_diagnosis_menu(s, instrument); break;
      case OperatorCommand::tour: run_tour_once(s, instrument); break;
      case OperatorCommand::read_record: read_chosen_record(s, instrument); break;
      case OperatorCommand::write_record: write_chosen_record(s, instrument); break;
      case OperatorCommand::quit: return -1;
      case OperatorCommand::none: break;
    }
  }
}

}  // namespace vfs
