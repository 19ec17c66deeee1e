#include "pc/text_scan.h"
#include "shell/config_files.h"

namespace vfs {

void read_param_file(pc::DosFile& f, std::array<float, 20>& params) {
  for (float& entry : params) {
    float value = 0.0f;
    // The end of the file, or a token that is not a number, ends the parameters.
    if (pc::scan_float(f, value) != pc::Scan::ok) return;
    entry = value;
  }
}

}  // namespace vfs
