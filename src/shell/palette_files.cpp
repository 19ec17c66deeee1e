#include "pc/pc.h"
#include "pc/text_scan.h"
#include "shell/config_files.h"

namespace vfs {

void read_palette_file(pc::DosFile& f, PaletteNumbers& numbers, pc::PaletteColors& palette, pc::Pc& screen) {
  std::size_t count = 0;
  while (count < numbers.size()) {
    int16_t value = 0;
    if (pc::scan_int16(f, value) != pc::Scan::ok) break;
    numbers[count++] = value;
  }
  for (std::size_t start = 0; start < count; start += 4) {
    // Only complete groups with a real palette index count; anything else ends the file.
    if (start + 4 > count) break;
    int16_t index = numbers[start];
    if (index < 0 || index > 15) break;
    // Components are meant to be 0..63; larger ones wrap as the long arithmetic did.
    uint32_t colour = static_cast<uint32_t>(static_cast<int32_t>(numbers[start + 1])) +
                      256u * static_cast<uint32_t>(static_cast<int32_t>(numbers[start + 2])) +
                      65536u * static_cast<uint32_t>(static_cast<int32_t>(numbers[start + 3]));
    auto long_colour = static_cast<pc::LongColor>(colour);
    palette[static_cast<std::size_t>(index)] = long_colour;
    screen.remap_palette(index, long_colour);
  }
}

}  // namespace vfs
