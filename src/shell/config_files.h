// Readers of the configuration files, one unit each. Each takes an open text file and
// writes only into the table it is given; a damaged file ends its reading early and
// leaves the rest of the table as it was.
#pragma once

#include <array>
#include <cstdint>

#include "pc/dos_file.h"
#include "pc/palette.h"
#include "records/record_slot.h"
#include "records/records_state.h"

namespace pc {
class Pc;
}

namespace vfs {

// The reading buffer that the three palette files share.
using PaletteNumbers = std::array<int16_t, 64>;

// Reads groups of index, red, green, blue into `palette` and shows each colour on the
// screen at once. A group with an index outside 0..15, an incomplete group or a token
// that is not a number ends the file.
void read_palette_file(pc::DosFile& f, PaletteNumbers& numbers, pc::PaletteColors& palette, pc::Pc& screen);

// Up to four luminance values per row, row by row, for the 64 monitor units.
void read_luminance_file(pc::DosFile& f, std::array<std::array<float, 4>, 64>& table);

// The record file picture: the file's text without its last character, at most 76
// characters.
void read_picture_file(pc::DosFile& f, FixedText<kFilePictureBytes>& picture);

// Up to 20 parameters, from entry 0 upward.
void read_param_file(pc::DosFile& f, std::array<float, 20>& params);

}  // namespace vfs
