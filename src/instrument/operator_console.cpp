#include "instrument/operator_console.h"

#include <optional>
#include <string>
#include <string_view>

#include "base/wait_key.h"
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

// The operator's settings, which the tour's run lends out and gets back.
void attend(Station& s) {
  s.shell.operator_present = true;
  s.stimulus.length = TestLength{s.instrument.presentations, false};
}

// The file the operator chose in the catalog (closed with Enter), made the file the next
// read or write uses; nothing, with `how_to` on the status line, when the catalog was
// left another way.
std::optional<std::string> take_catalog_choice(Station& s, int mode, std::string_view how_to) {
  s.records.catalog_mode = static_cast<int16_t>(mode);
  s.records.catalog_choice = {};
  run_action(s, mode);
  const CatalogChoice& choice = s.records.catalog_choice;
  if (choice.closing_key != KEY_ENTER || choice.file.view().empty()) {
    s.instrument.status = how_to;
    return std::nullopt;
  }
  s.records.record_path = choice.path;
  s.records.record_file_name = choice.file;
  return std::string(choice.path.view());
}

void read_chosen_record(Station& s) {
  const auto path = take_catalog_choice(s, kActionCatalogRead, "Read cancelled: Enter on a file reads it.");
  if (!path) return;
  if (read_record(s) != 0) {
    s.instrument.status = "Cannot read " + *path + " (missing, damaged or not a record).";
    return;
  }
  s.instrument.status = "Read " + *path;
  run_action(s, kActionShowResults);
}

void write_chosen_record(Station& s) {
  const auto path =
      take_catalog_choice(s, kActionCatalogWrite, "Write cancelled: F, a new name, Enter and Enter again write it.");
  if (!path) return;
  const RecordWrite w = write_record_file(s);
  if (w.result == RecordWriteResult::written) {
    s.instrument.status = "Record saved as " + *path;
    return;
  }
  bell(s);
  s.instrument.status = "Not saved as " + *path + ": " + record_write_failure(w);
}

void show_current_results(Station& s) {
  if (s.records.current_record().value_count() == 0.0f) {
    bell(s);
    s.instrument.status = "No record to show: run a test (F3) or read one (F6).";
    return;
  }
  run_action(s, kActionShowResults);
}

// The diagnosis menu reads its samples into the current record and may leave the
// catalog's mask at a group's folder; the operator's mask stays.
void open_diagnosis_menu(Station& s) {
  const auto mask = s.records.file_picture;
  const RecordSlot before = s.records.current_record();
  diagnosis_menu(s);
  s.records.file_picture = mask;
  if (s.records.current_record().bytes != before.bytes)
    s.instrument.status = "Current record: the sample " + std::string(s.records.record_path.view());
}

void run_tour_once(Station& s) {
  s.shell.operator_present = false;
  s.stimulus.length = TestLength{};
  try {
    run_guided_flow(s);
  } catch (...) {
    attend(s);
    throw;
  }
  attend(s);
  s.instrument.status = "The tour ended; the console is back.";
}

}  // namespace

int16_t run_operator_console(Station& s) {
  attend(s);
  s.instrument.status = "Arrows choose a preset; F3 or Enter tests, F4 runs the tour, F10 or Esc ends.";
  for (;;) {
    draw_operator_screen(s);
    const pc::PcKey key = read_pc_key(s);
    switch (operator_command(key)) {
      case OperatorCommand::move_preset:
        s.stimulus.preset_number = moved_preset(s.stimulus.preset_number, key.code);
        break;
      case OperatorCommand::run_test:
        run_action(s, kActionRunTest);
        s.instrument.status = test_status(s.instrument.last_test);
        break;
      case OperatorCommand::show_results: show_current_results(s); break;
      case OperatorCommand::show_points: run_action(s, kActionShowPoints); break;
      case OperatorCommand::help: run_action(s, kActionHelp); break;
      case OperatorCommand::diagnosis: open_diagnosis_menu(s); break;
      case OperatorCommand::tour: run_tour_once(s); break;
      case OperatorCommand::read_record: read_chosen_record(s); break;
      case OperatorCommand::write_record: write_chosen_record(s); break;
      case OperatorCommand::quit: return -1;
      case OperatorCommand::none: break;
    }
  }
}

}  // namespace vfs
