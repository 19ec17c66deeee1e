/*
 * Picks the test run's video mode from VideoModeTable by its index.
 */
#include "base/graphics_mode.h"

#include "station.h"

namespace vfs {

bool enter_graphics_mode(Station& s) {
  const int index = s.config.test_settings.graphics_mode_index;
  if (index < 0 || index >= static_cast<int>(kVideoModeTable.size())) return false;
  // A mode that is set but stays text counts as failure.
  return s.pc.set_video_mode(kVideoModeTable[static_cast<std::size_t>(index)]) && s.pc.video().graphics();
}

}  // namespace vfs
