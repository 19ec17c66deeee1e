// A simulated subject: how deep a finding damages the field at a stimulus point, and
// the response that a ramp trial (monitor units) or a reaction trial (seconds) gets.
#pragma once

#include "generators.h"
#include "point_layout.h"

namespace samplegen {

enum class Finding {
  normal,
  upper_arcuate,    // glaucoma: arcuate scotoma of the upper field
  nasal_step,       // glaucoma: loss of the upper nasal periphery, step at the meridian
  left_hemianopia,  // homonymous loss of the left half
  right_hemianopia,
  general_depression  // optic neuropathy: everything worse, nothing lost
};

enum class Eye { right, left };

// 0 for an undamaged point, 1 for a point where nothing is seen.
double damage(Finding finding, Eye eye, const PointPlace& place);

// The defaults of the station's configuration that shape the values.
inline constexpr int kRampFirst = 10;            // ParamBlock entry 2: the value of a key at once
inline constexpr int kRampUnseen = 31;           // the ramp stops past entry 3 (30) and stores 31
inline constexpr double kReactionTimeout = 1.5;  // wait_key(300)

// Monitor units: the brightness step at which the subject answers (higher = worse).
int ramp_value(double damage, const PointPlace& place, SubjectNoise& noise);
// Seconds in steps of 1/200 s; a missed stimulus gives the time-out. Level 0 is the
// dimmest colour of a multi-level test, 3 the brightest.
double reaction_value(double damage, const PointPlace& place, int level, int level_count, SubjectNoise& noise);

}  // namespace samplegen
