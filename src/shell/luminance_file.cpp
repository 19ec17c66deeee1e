#include "pc/text_scan.h"
#include "shell/config_files.h"

namespace vfs {

void read_luminance_file(pc::DosFile& f, std::array<std::array<float, 4>, 64>& table) {
  for (auto& row : table) {
    for (float& cell : row) {
      float value = 0.0f;
      pc::Scan r = pc::scan_float(f, value);
      if (r == pc::Scan::end_of_file) break;
      // A token that is not a number is never consumed, so nothing after it can be read.
      if (r == pc::Scan::no_match) return;
      cell = value;
    }
  }
}

}  // namespace vfs
