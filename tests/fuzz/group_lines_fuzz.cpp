// Fuzz target: any bytes as a group's "diagnost.ini", reloaded by the diagnosis menu
// (no dia_menu.ini: the group of the station folder), drawn, and its first name read as
// a record. The reload writes only the DiagnosisTexts' own bytes (the last stored
// character's terminating zero may fall behind them, still inside the slot) and the
// menu ends.
#include <cstdlib>

#include "fuzz_station.h"
#include "records/diagnosis_layout.h"
#include "records/diagnosis_lines.h"
#include "records/diagnosis_menu.h"
#include "require.h"
#include "shell/load_configuration.h"

using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::write_file("diagnost.ini", data, size);
  auto f = std::make_unique<fuzzing::FuzzStation>();
  vfs::Station& s = f->station;
  vfs::fill_dispatch_tables(s);  // the record the lines name is shown
  s.records.store[1].bytes.fill(0xA5);
  auto& texts = s.records.diagnosis_texts().bytes;
  texts.fill(0xC3);

  s.records.record_path.assign("diagnost.ini");
  vfs::load_diagnosis_lines(s);
  for (std::size_t i = vfs::kDiagnosisTextBytes + 1; i < texts.size(); ++i)
    require(texts[i] == 0xC3 || (i == vfs::kDiagnosisTextBytes + 1 && texts[i] == 0));

  try {
    vfs::diagnosis_menu(s);
  } catch (const pc::StopRequest& stop) {
    require(stop.exit_status == 3);
  }
  for (uint8_t b : s.records.store[1].bytes) require(b == 0xA5);
  require(s.records.record_file_name.chars.back() == 0);
  return 0;
}
