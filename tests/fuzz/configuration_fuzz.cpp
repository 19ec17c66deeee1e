// Fuzz target: the seven configuration files, cut from one input at the byte 0x1E, in
// the order pltm.ini, plt.ini, pltg.ini, br_rgb.ini, picture.ini, paramg.ini,
// diagnost.ini. A part that is missing from the input is a missing file. Loading must
// end, write only its own tables and leave every text terminated.
#include <cstdlib>
#include <filesystem>

#include "fuzz_station.h"
#include "require.h"
#include "shell/load_configuration.h"

using fuzzing::require;

namespace {

constexpr uint8_t kSeparator = 0x1E;
constexpr const char* kFiles[] = {"pltm.ini",    "plt.ini",    "pltg.ini",    "br_rgb.ini",
                                  "picture.ini", "paramg.ini", "diagnost.ini"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::size_t start = 0;
  for (const char* name : kFiles) {
    if (start > size) {
      std::error_code ec;
      std::filesystem::remove(fuzzing::scratch_directory() / name, ec);
      continue;
    }
    std::size_t end = start;
    while (end < size && data[end] != kSeparator) ++end;
    fuzzing::write_file(name, data + start, end - start);
    start = end + 1;
  }

  auto f = std::make_unique<fuzzing::FuzzStation>();
  vfs::Station& s = f->station;
  s.records.store[1].bytes.fill(0xA5);
  require(vfs::load_configuration(s) == 0);

  // Neighbours of the tables are untouched.
  require(s.records.current_slot == 0);
  for (uint8_t b : s.records.store[1].bytes) require(b == 0xA5);
  require(s.records.file_picture.chars.back() == 0);
  require(s.records.file_picture.view().size() <= 76);
  require(s.ui.current_screen == 1);
  require(s.config.action_table[vfs::action_index(vfs::ActionSlot::select_preset)] != nullptr &&
          s.config.action_table[vfs::action_index(vfs::ActionSlot::run_test)] != nullptr);
  require(s.config.test_settings.sweep_rate == 3524);
  // The screen shows the text palette, six bits per component.
  for (std::size_t i = 0; i < 16; ++i) require(s.pc.palette()[i] == (s.config.text_palette[i] & 0x3F3F3F));
  return 0;
}
