// Fuzz target: any bytes as a guide page, shown over the main screen. Showing must end
// and draw only inside the text screen; the page's file opens, so the result is 0.
#include <cstdlib>

#include "fuzz_station.h"
#include "require.h"
#include "ui/guide_pages.h"

using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::write_file("guide_o1.ini", data, size);
  fuzzing::write_file("guide_12.ini", data, size);
  auto f = std::make_unique<fuzzing::FuzzStation>();
  require(vfs::show_guide_page(f->station, 1) == 0);
  require(vfs::show_guide_page(f->station, 12) == 0);
  require(vfs::show_guide_page(f->station, 3) == 1);  // no such page
  return 0;
}
