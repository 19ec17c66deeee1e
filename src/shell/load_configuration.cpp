/*
 * Puts the station into its start-up state: it resets shared state to defaults, fills the dispatch
 * tables, then reads each configuration file that opens. Defaults come first, so a file that is
 * absent or ends early leaves the default values in place. The test settings are set last because
 * the stimulus size comes from the parameter block that paramg.ini may have changed.
 */
#include "shell/load_configuration.h"

#include "base/conversions.h"
#include "records/catalog.h"
#include "records/diagnosis_texts.h"
#include "records/record_files.h"
#include "results/show_results.h"
#include "shell/config_files.h"
#include "station.h"
#include "stimulus/experimental_points.h"
#include "stimulus/presets.h"
#include "stimulus/test_keeping.h"
#include "ui/help.h"

namespace vfs {

namespace {

// Also resets the palettes, luminance, parameters, picture and diagnosis texts, because the
// readers overwrite only the entries they actually read and would otherwise leave earlier values
// behind.
void set_shared_defaults(Station& s) {
  s.records.current_slot = 0;
  s.records.current_record().set_outer_ring_code(0);
  s.records.current_record().set_inner_ring_code(0);
  s.stimulus.test_mode = kDefaultTestMode;
  s.stimulus.active_preset = 0;
  s.stimulus.preset_number = kDefaultPresetNumber;
  s.stimulus.outer_ring_code = kDefaultOuterRingCode;
  s.stimulus.inner_ring_code = kDefaultInnerRingCode;
  s.stimulus.point_count = kDefaultPointCount;
  s.results.results_view = kDefaultResultsView;
  s.config.screen_width = kDefaultScreenWidth;
  s.config.screen_height = kDefaultScreenHeight;

  s.config.text_palette = pc::kStandardPalette;
  s.config.test_palette = pc::kStandardPalette;
  s.config.diagram_palette = pc::kStandardPalette;
  s.config.luminance = {};
  s.config.params = kDefaultParams;
  s.records.file_picture.assign(kDefaultFilePicture);
  s.records.diagnosis_texts().bytes.fill(0);
}

void load_palettes(Station& s) {
  PaletteNumbers numbers{};
  struct PaletteFile {
    const char* name;
    pc::PaletteColors& palette;
  };
  PaletteFile files[] = {
      {"pltm.ini", s.config.text_palette}, {"plt.ini", s.config.test_palette}, {"pltg.ini", s.config.diagram_palette}};
  for (auto& file : files) {
    // A file that does not open leaves its palette at the standard colours set above.
    if (auto f = s.pc.dos().open_text(file.name)) read_palette_file(*f, numbers, file.palette, s.pc);
  }
  // The palette reader shows each colour as it reads it, so the text palette is applied after all
  // three files to bring the screen back to it.
  s.pc.remap_all_palette(s.config.text_palette);
}

void set_test_settings(Station& s) {
  s.config.test_settings = TestSettings{};
  // Only the stimulus size comes from the parameters: entry 16 truncated to a whole number, so 7.9
  // gives 7.
  s.config.test_settings.stimulus_size_mm = trunc_to_int32(s.config.params[16]);
  s.config.key_timeout_factor = kKeyTimeoutFactor;
}

}  // namespace

// Slots whose operation does not exist yet stay empty; running them does nothing.
void fill_dispatch_tables(Station& s) {
  struct Entry {
    ActionSlot slot;
    Operation operation;
  };
  static constexpr Entry kActions[] = {
      {ActionSlot::help, show_help},
      {ActionSlot::run_test, run_kept_test},  // kept in RECORDS by the installed instrument
      {ActionSlot::show_results, show_results},
      {ActionSlot::show_points, show_experimental_points},
      {ActionSlot::catalog_read, open_catalog},
      {ActionSlot::catalog_write, open_catalog},
      {ActionSlot::select_preset, select_preset},
      {ActionSlot::read_record, read_record},
      {ActionSlot::write_record, write_record},
  };
  // Clearing first removes any operation from an earlier fill, so only the listed slots hold one.
  s.config.action_table = {};
  for (const Entry& entry : kActions) s.config.action_table[action_index(entry.slot)] = entry.operation;
  s.config.results_table = {};
  // The results screen is the only slot of the results table that is filled.
  s.config.results_table[kResultsScreenView] = results_screen;
}

int16_t load_configuration(Station& s) {
  set_shared_defaults(s);
  fill_dispatch_tables(s);
  load_palettes(s);
  pc::DosFiles& dos = s.pc.dos();
  if (auto f = dos.open_text("br_rgb.ini")) read_luminance_file(*f, s.config.luminance);
  if (auto f = dos.open_text("picture.ini")) read_picture_file(*f, s.records.file_picture);
  if (auto f = dos.open_text("paramg.ini")) read_param_file(*f, s.config.params);
  if (auto f = dos.open_text("diagnost.ini")) read_diagnosis_texts(*f, s.records.diagnosis_texts());
  set_test_settings(s);
  return 0;
}

}  // namespace vfs
