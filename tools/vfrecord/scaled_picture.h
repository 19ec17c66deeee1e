// A picture made wider without smoothing: each pixel repeated, the height following the
// width in proportion.
#pragma once

#include "render_record.h"

namespace vfrecord {

// The picture itself for a width at or below its own.
Picture scaled_picture(const Picture& p, int width);

}  // namespace vfrecord
