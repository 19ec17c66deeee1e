// Fuzz target: the diagnosis menu from "dia_menu.ini". The first byte is the key that
// answers the menu's choice (Enter, Down, a group letter, Esc ...); the rest is the file.
// The menu must end, keep its strings inside the DiagnosisTexts storage and its paths
// terminated, and leave record slot 1 untouched.
#include <cstdlib>

#include "fuzz_station.h"
#include "records/diagnosis_menu.h"
#include "records/diagnosis_menu_text.h"
#include "require.h"

using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzzing::write_file("dia_menu.ini", data + 1, size - 1);
  auto f = std::make_unique<fuzzing::FuzzStation>();
  vfs::Station& s = f->station;

  vfs::DiagnosisMenuText menu;
  require(vfs::read_diagnosis_menu_text(s, menu));
  const auto& storage = s.records.diagnosis_texts().bytes;
  const char* first = reinterpret_cast<const char*>(storage.data());
  for (std::string_view text : menu.strings)
    require(text.data() >= first && text.data() + text.size() < first + storage.size());
  require(menu.entry_count(26) <= 26);

  s.records.store[1].bytes.fill(0xA5);
  const uint8_t key = data[0];
  if (key == 0)
    s.pc.keyboard().push(pc::PcKey{pc::scan::Down, true}, 0);
  else
    s.pc.keyboard().push(pc::PcKey{key, false}, 0);
  try {
    vfs::diagnosis_menu(s);
  } catch (const pc::StopRequest& stop) {
    require(stop.exit_status == 3);
  }
  for (uint8_t b : s.records.store[1].bytes) require(b == 0xA5);
  require(s.records.record_path.chars.back() == 0);
  require(s.records.file_picture.chars.back() == 0);
  return 0;
}
