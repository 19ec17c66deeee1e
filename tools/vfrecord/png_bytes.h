// A picture as the bytes of an indexed-colour PNG file, so that render can write it
// whole (output_file.h): the same file, byte for byte, that the station's PNG writer
// (frontends/common/png_writer.h) makes of it — four bits a pixel, the 16-entry palette
// widened to 8 bits a component, libpng's default compression and filters.
#pragma once

#include <optional>
#include <string>

#include "render_record.h"

namespace vfrecord {

// Nothing for sizes that do not match the pixels, an index above 15 or a libpng error.
std::optional<std::string> png_bytes(const Picture& picture);

}  // namespace vfrecord
