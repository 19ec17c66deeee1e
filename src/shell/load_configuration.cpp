#include "shell/load_configuration.h"

#include "base/conversions.h"
#include "instrument/kept_test.h"
#include "records/catalog.h"
#include "records/diagnosis_texts.h"
#include "records/record_files.h"
#include "results/show_results.h"
#include "shell/config_files.h"
#include "station.h"
#include "stimulus/experimental_points.h"
#include "stimulus/presets.h"
#include "ui/help.h"

namespace vfs {

namespace {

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
    if (auto f = s.pc.dos().open_text(file.name)) read_palette_file(*f, numbers, file.palette, s.pc);
  }
  s.pc.remap_all_palette(s.config.text_palette);
}

void set_test_settings(Station& s) {
  s.config.test_settings = TestSettings{};
  s.config.test_settings.stimulus_size_mm = trunc_to_int32(s.config.params[16]);
  s.shell.key_timeout_factor = 0.091f;
}

}  // namespace

// Slots whose operation does not exist yet stay empty; running them does nothing.
void fill_dispatch_tables(Station& s) {
  auto& actions = s.config.action_table;
  actions = {};
  actions[kActionHelp] = show_help;
  actions[kActionRunTest] = run_and_keep_test;  // every test is kept in RECORDS
  actions[kActionShowResults] = show_results;
  actions[kActionShowPoints] = show_experimental_points;
  actions[kActionCatalogRead] = open_catalog;
  actions[kActionCatalogWrite] = open_catalog;
  actions[kActionSelectPreset] = select_preset;
  actions[kActionReadRecord] = read_record;
  actions[kActionWriteRecord] = write_record;
  s.config.results_table = {};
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
