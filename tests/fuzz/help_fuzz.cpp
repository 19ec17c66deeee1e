// Fuzz target: any bytes as "help.ini", shown as the help screen. Showing must end with
// the page shown (0) or, where the station waits for a key that never comes, by the
// quiet front end's stop.
#include <cstdlib>

#include "fuzz_station.h"
#include "require.h"
#include "ui/help.h"

using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::write_file("help.ini", data, size);
  auto f = std::make_unique<fuzzing::FuzzStation>();
  try {
    require(vfs::show_help(f->station) == 0);
  } catch (const pc::StopRequest& stop) {
    require(stop.exit_status == 3);
  }
  return 0;
}
