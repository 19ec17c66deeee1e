#include "stimulus/trials.h"

#include <algorithm>

#include "base/conversions.h"
#include "base/wait_key.h"
#include "station.h"
#include "stimulus/draw_stimulus.h"
#include "stimulus/place_stimulus.h"
#include "stimulus/ramp_palette.h"
#include "stimulus/test_keys.h"

namespace vfs {

namespace {

constexpr pc::Nanos kNanosPerUnit = 5'000'000;  // 1/200 s, the unit of wait_key time-outs
constexpr int32_t kRampTop = 64;

int32_t saturate32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

struct StimulusPlace {
  int16_t x = 0;
  int16_t y = 0;
};

// The stimulus's box, point and level for this trial; the outcome starts with them.
StimulusPlace place_trial_stimulus(Station& s, TrialOutcome& outcome) {
  StimulusPlace at;
  place_stimulus(s, at.x, at.y);
  outcome.point = s.stimulus.current_point;
  outcome.level = s.stimulus.current_level;
  return at;
}

// The colour byte of element 1: the stimulus in its low nibble, the background above.
int16_t element_colour(const Station& s) { return low16(s.config.test_settings.element_colors[0]); }

void clear_to_background(Station& s, int16_t background) {
  s.pc.set_color(background);
  s.pc.draw_rectangle(true, 0, 0, s.config.screen_width, s.config.screen_height);
}

// From the stimulus onset to the key's time stamp, in 1/200 s rounded to the nearest;
// a key is only read within the wait, so the result stays below the time-out. No key
// within the wait reads as the slowest reaction.
int32_t reaction_value(const StampedKeyCode& key, pc::Nanos onset) {
  if (key.code == KEY_TIMEOUT || !key.stamp) return kReactionTimeout;
  const int64_t units = (std::max<pc::Nanos>(*key.stamp - onset, 0) + kNanosPerUnit / 2) / kNanosPerUnit;
  return static_cast<int32_t>(std::min<int64_t>(units, kReactionTimeout));
}

// A ramp trial's stimulus: where it is and its colours.
struct RampStimulus {
  StimulusPlace at;
  int16_t colour = 0;
  int16_t background = 0;
};

// The wait of one ramp step: the step's own wait, the flicker cycles, or both. Returns
// the first key (Esc included), or KEY_TIMEOUT when the step passed without one.
StampedKeyCode wait_ramp_step(Station& s, const RampStimulus& stimulus, const RampTiming& timing) {
  StampedKeyCode key;
  // A key in this wait is the response: the dark cycles are skipped, as their waits would
  // empty the buffer and lose the key.
  if (timing.on == 0) key = trial_key_wait(s, timing.step_wait);
  for (int32_t cycle = 0; cycle < timing.cycles && key.code == KEY_TIMEOUT; ++cycle) {
    draw_stimulus(s, stimulus.colour, stimulus.at.x, stimulus.at.y);
    key = trial_key_wait(s, timing.on);
    if (key.code != KEY_TIMEOUT) break;
    draw_stimulus(s, static_cast<int16_t>(-stimulus.background - 1), stimulus.at.x, stimulus.at.y);
    key = trial_key_wait(s, timing.off);
  }
  return key;
}

// The first wait presents the stimulus (still at the background's colour); the step made
// last is shown by the first frame the next wait presents.
void stamp_presentations(const Station& s, TrialOutcome& outcome) {
  if (!outcome.onset_presented) outcome.onset_presented = s.pc.watched_frame();
  std::vector<RampStepTiming>& steps = outcome.ramp_steps;
  if (!steps.empty() && !steps.back().presented) steps.back().presented = s.pc.watched_frame();
}

// A step just made: the next frame presented shows it, and it was due when the wait
// before it ended.
void stamp_step(Station& s, TrialOutcome& outcome) {
  s.pc.watch_next_frame();
  outcome.ramp_steps.push_back({s.pc.key_wait_deadline(), std::nullopt});
}

}  // namespace

TrialOutcome reaction_trial(Station& s) {
  TrialOutcome outcome;
  const StimulusPlace at = place_trial_stimulus(s, outcome);
  const int16_t e = element_colour(s);
  draw_stimulus(s, static_cast<int16_t>(e % 16), at.x, at.y);
  // The reaction counts from the frame that first shows the stimulus, which the wait
  // presents; a stimulus that changed nothing on the screen counts from its drawing.
  s.pc.watch_next_frame();
  const pc::Nanos drawn = s.pc.now();
  outcome.key = trial_key_wait(s, kReactionTimeout);
  outcome.onset_presented = s.pc.watched_frame();
  if (outcome.abandoned()) return outcome;
  outcome.response_value = reaction_value(outcome.key, outcome.onset_presented.value_or(drawn));
  clear_to_background(s, static_cast<int16_t>(e / 16));
  return outcome;
}

TrialOutcome ramp_trial(Station& s) {
  TrialOutcome outcome;
  RampStimulus stimulus;
  stimulus.at = place_trial_stimulus(s, outcome);
  const int16_t e = element_colour(s);
  stimulus.background = static_cast<int16_t>(e / 16);
  stimulus.colour = static_cast<int16_t>(e % 16);
  RampPalette palette = start_ramp_palette(s, stimulus.background);
  const RampTiming timing = ramp_timing(s);
  draw_stimulus(s, stimulus.colour, stimulus.at.x, stimulus.at.y);
  s.pc.watch_next_frame();

  const int16_t first_step = low16_of_trunc(s.config.params[2]);
  const int16_t limit = low16_of_trunc(s.config.params[3]);
  // A first step at or above the top leaves no step to run (not a count through the
  // whole 16-bit range).
  const int16_t steps = wrap16(kRampTop - first_step);
  int32_t made = 0;      // steps made and kept: the one the limit stopped does not count
  bool stopped = false;  // by the limit
  while (made < steps && !stopped) {
    outcome.key = wait_ramp_step(s, stimulus, timing);
    if (outcome.abandoned()) return outcome;
    stamp_presentations(s, outcome);
    if (outcome.key.code != KEY_TIMEOUT) break;  // the subject's response
    stopped = !raise_ramp_palette(s, palette, first_step + made, limit);
    stamp_step(s, outcome);
    if (!stopped) ++made;
  }
  outcome.response_value = first_step + made;
  clear_to_background(s, stimulus.background);
  return outcome;
}

RampTiming ramp_timing(const Station& s) {
  const float on_time = s.config.params[13];
  const float period = s.config.params[14];
  const float step_time = s.config.params[15];
  RampTiming plain;
  plain.step_wait = trunc_to_int32(200.0f * step_time);
  if (on_time >= step_time) return plain;

  RampTiming flicker = plain;
  flicker.on = trunc_to_int32(200.0f * on_time);
  flicker.off = saturate32(static_cast<int64_t>(trunc_to_int32(200.0f * period)) - flicker.on);
  flicker.cycles = trunc_to_int32(step_time / period);
  // Without a whole cycle in a step (the step shorter than the period), or with cycles
  // whose waits are all shorter than a tick, a step would pass without any wait that
  // reads a key: the step then waits without flicker.
  if (flicker.cycles < 1) return plain;
  if (timeout_ticks(s, flicker.on) < 1 && timeout_ticks(s, flicker.off) < 1) return plain;
  return flicker;
}

}  // namespace vfs
