#include "subject.h"

#include <algorithm>
#include <cmath>

namespace samplegen {

namespace {

// The nasal half of the field lies toward the nose: on the left of the screen for a
// right eye, on the right for a left eye.
bool nasal(Eye eye, const PointPlace& p) { return eye == Eye::right ? p.left() : !p.left(); }

// The blind spot: temporal, just below the horizontal meridian, on the ring about
// a third of the way out.
bool blind_spot(Eye eye, const PointPlace& p) {
  if (p.ring != 4) return false;
  return eye == Eye::right ? (p.quadrant == 2 && p.k == 1) : (p.quadrant == 3 && p.k == p.d);
}

}  // namespace

double damage(Finding finding, Eye eye, const PointPlace& p) {
  if (blind_spot(eye, p)) return 1.0;
  const double e = p.eccentricity;
  switch (finding) {
    case Finding::normal: return 0.0;
    case Finding::upper_arcuate:
      if (!p.upper() || e < 0.15 || e > 0.8) return 0.0;
      if (e >= 0.25 && e <= 0.55) return nasal(eye, p) ? 1.0 : 0.75;
      return nasal(eye, p) ? 0.55 : 0.35;
    case Finding::nasal_step:
      if (!nasal(eye, p) || !p.upper()) return 0.0;
      return e > 0.45 ? 1.0 : (e > 0.25 ? 0.3 : 0.0);
    case Finding::left_hemianopia:
    case Finding::right_hemianopia: {
      const bool lost_side = finding == Finding::left_hemianopia ? p.left() : !p.left();
      if (!lost_side) return 0.0;
      return p.ring == 0 ? 0.4 : 1.0;  // the centre is partly spared
    }
    case Finding::general_depression: return 0.3 + 0.25 * e;
  }
  return 0.0;
}

int ramp_value(double damage, const PointPlace& p, SubjectNoise& noise) {
  // A normal threshold rises from about 13 units at the centre to 18 at the edge.
  double units = 13.0 + 5.0 * p.eccentricity + 1.1 * noise.normal() + 18.0 * damage;
  int value = static_cast<int>(std::lround(units));
  if (damage >= 1.0) value = kRampUnseen;
  return std::clamp(value, kRampFirst, kRampUnseen);
}

double reaction_value(double damage, const PointPlace& p, int level, int level_count, SubjectNoise& noise) {
  const bool missed = damage >= 1.0 || noise.uniform() < damage * damage * 0.5;
  if (missed) return kReactionTimeout;
  double seconds = 0.27 + 0.13 * p.eccentricity + 0.03 * noise.normal() + 0.55 * damage;
  if (level_count > 1) seconds += 0.045 * (level_count - 1 - level);
  seconds = std::clamp(seconds, 0.15, kReactionTimeout);
  return std::round(seconds * 200.0) / 200.0;
}

}  // namespace samplegen
