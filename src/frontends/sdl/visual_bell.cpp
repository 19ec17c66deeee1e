/*
 * Keeps the end time of the bell mark; a ring sets it to now plus the tone length, which also
 * lengthens a mark already shown.
 */
#include "frontends/sdl/visual_bell.h"

#include "frontends/sdl/bell.h"

namespace frontends {

void VisualBell::ring(pc::Nanos now) { until_ = now + kBellLength; }

std::optional<pc::Nanos> VisualBell::next_deadline(pc::Nanos now) const {
  if (!shown(now)) return std::nullopt;
  return until_;
}

}  // namespace frontends
