// The three frame styles of the text screens, as code page 866 characters: top-left,
// horizontal, top-right, bottom-left, vertical, bottom-right.
#pragma once

#include <array>
#include <cstdint>

namespace vfs {

inline constexpr std::array<std::array<uint8_t, 6>, 3> kFrameChars = {{
    {32, 32, 32, 32, 32, 32},
    {218, 196, 191, 192, 179, 217},
    {201, 205, 187, 200, 186, 188},
}};

}  // namespace vfs
