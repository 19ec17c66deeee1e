#include "stimulus/trials.h"

#include <algorithm>

#include "base/conversions.h"
#include "base/wait_key.h"
#include "station.h"
#include "stimulus/draw_stimulus.h"
#include "stimulus/place_stimulus.h"

namespace vfs {

namespace {

constexpr pc::Nanos kNanosPerUnit = 5'000'000;  // 1/200 s, the unit of wait_key time-outs
constexpr int kFirstRampEntry = 8;
constexpr int kLastRampEntry = 14;
constexpr int32_t kRampTop = 64;

int32_t saturate32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The trial's point and level go into the entry that the run loop fills in next.
void write_point_and_level(Station& s) {
  const std::size_t k = s.stimulus.entry_index;
  if (k >= RecordSlot::kMaxEntries) return;
  RecordSlot& slot = s.records.current_record();
  slot.set_entry_point(k, s.stimulus.current_point);
  slot.set_entry_level(k, s.stimulus.current_level);
}

// Esc discards the tour's demonstration; a full-length test keeps the trials it completed.
int16_t abandon_test(Station& s) {
  s.stimulus.trial_timing.key = KEY_ESC;
  s.stimulus.trial_timing.ended = TrialEnd::esc;
  if (s.stimulus.length.demonstration) s.records.current_record().set_value_count(0.0f);
  return -1;
}

// The key that ended the trial, and its time stamp.
void note_key(Station& s, KeyCode key) {
  TrialTiming& timing = s.stimulus.trial_timing;
  timing.key = key;
  timing.ended = key == KEY_TIMEOUT ? TrialEnd::timeout : TrialEnd::key;
  if (key != KEY_TIMEOUT) timing.response = s.pc.keyboard().last_stamp();
}

void clear_to_background(Station& s, int16_t background) {
  s.pc.set_color(background);
  s.pc.draw_rectangle(true, 0, 0, s.config.screen_width, s.config.screen_height);
}

// From the stimulus onset to the key's time stamp, in 1/200 s rounded to the nearest;
// a key is only read within the wait, so the result stays below the time-out.
int32_t reaction_units(pc::Nanos elapsed) {
  const int64_t units = (std::max<pc::Nanos>(elapsed, 0) + kNanosPerUnit / 2) / kNanosPerUnit;
  return static_cast<int32_t>(std::min<int64_t>(units, kReactionTimeout));
}

pc::LongColor ramp_colour(int32_t r, int32_t g, int32_t b) {
  return static_cast<pc::LongColor>(static_cast<uint32_t>(b) * 65536u + static_cast<uint32_t>(g) * 256u +
                                    static_cast<uint32_t>(r));
}

// 1 for a component from 1 to 63, 0 for a component 0.
int32_t component_unit(pc::LongColor v, int shift) { return (((v >> shift) & 0xFF) + 63) / 64; }

}  // namespace

int16_t reaction_trial(Station& s) {
  int16_t x = 0;
  int16_t y = 0;
  place_stimulus(s, x, y);
  const int16_t e = low16(s.config.test_settings.element_colors[0]);
  draw_stimulus(s, static_cast<int16_t>(e % 16), x, y);
  // The reaction counts from the frame that first shows the stimulus, which the wait
  // presents; a stimulus that changed nothing on the screen counts from its drawing.
  TrialTiming& timing = s.stimulus.trial_timing;
  timing = {};
  s.pc.watch_next_frame();
  const pc::Nanos drawn = s.pc.now();
  const KeyCode key = wait_key(s, kReactionTimeout);
  timing.onset_presented = s.pc.watched_frame();
  if (key == KEY_ESC) return abandon_test(s);
  note_key(s, key);
  // No key within the wait reads as the slowest reaction.
  s.stimulus.response_value =
      key == KEY_TIMEOUT ? kReactionTimeout : reaction_units(*timing.response - timing.onset_presented.value_or(drawn));
  clear_to_background(s, static_cast<int16_t>(e / 16));
  write_point_and_level(s);
  return 0;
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

int16_t ramp_trial(Station& s) {
  int16_t x = 0;
  int16_t y = 0;
  place_stimulus(s, x, y);
  const int16_t e = low16(s.config.test_settings.element_colors[0]);
  const int16_t g = static_cast<int16_t>(e / 16);
  const int16_t stimulus_colour = static_cast<int16_t>(e % 16);
  const pc::PaletteColors& test = s.config.test_palette;

  // The ramp's entries start at the background colour.
  const pc::LongColor background = test[static_cast<std::size_t>(g & 15)];
  pc::PaletteColors working = test;
  for (int i = kFirstRampEntry; i <= kLastRampEntry; ++i) working[static_cast<std::size_t>(i)] = background;
  s.pc.remap_all_palette(working);
  const int32_t b_red = background & 0xFF;
  const int32_t b_green = (background >> 8) & 0xFF;
  const int32_t b_blue = (background >> 16) & 0xFF;
  int32_t red = 0;
  int32_t green = 0;
  int32_t blue = 0;

  const RampTiming timing = ramp_timing(s);
  draw_stimulus(s, stimulus_colour, x, y);
  TrialTiming& trial_timing = s.stimulus.trial_timing;
  std::vector<RampStepTiming>& step_times = trial_timing.ramp_steps;
  trial_timing = {};
  s.pc.watch_next_frame();
  // The first wait presents the stimulus (still at the background's colour); the step
  // made last is shown by the first frame the next wait presents.
  auto note_presentation = [&] {
    if (!trial_timing.onset_presented) trial_timing.onset_presented = s.pc.watched_frame();
    if (!step_times.empty() && !step_times.back().presented) step_times.back().presented = s.pc.watched_frame();
  };

  const int16_t first_step = low16_of_trunc(s.config.params[2]);
  const int16_t limit = low16_of_trunc(s.config.params[3]);
  int16_t steps = wrap16(kRampTop - first_step);
  int16_t remaining = steps;
  // A first step at or above the top leaves no step to run (not a count through the
  // whole 16-bit range).
  while (remaining > 0) {
    KeyCode key = KEY_TIMEOUT;
    if (timing.on == 0) {
      // A key in this wait is the response: the dark cycles are skipped, as their waits
      // would empty the buffer and lose the key.
      key = wait_key(s, timing.step_wait);
      if (key == KEY_ESC) return abandon_test(s);
    }
    for (int32_t cycle = 0; cycle < timing.cycles && key == KEY_TIMEOUT; ++cycle) {
      draw_stimulus(s, stimulus_colour, x, y);
      key = wait_key(s, timing.on);
      if (key == KEY_ESC) return abandon_test(s);
      if (key != KEY_TIMEOUT) break;
      draw_stimulus(s, static_cast<int16_t>(-g - 1), x, y);
      key = wait_key(s, timing.off);
      if (key == KEY_ESC) return abandon_test(s);
    }
    note_presentation();
    if (key != KEY_TIMEOUT) {  // the subject's response
      note_key(s, key);
      break;
    }

    const int32_t level = kRampTop - remaining;
    for (int i = kFirstRampEntry; i <= kLastRampEntry; ++i) {
      if (red > limit || green > limit || blue > limit) {
        steps = wrap16(steps - remaining);
        remaining = 1;
        break;
      }
      const pc::LongColor target = test[static_cast<std::size_t>(i)];
      red = component_unit(target, 0) * level + b_red;
      green = component_unit(target, 8) * level + b_green;
      blue = component_unit(target, 16) * level + b_blue;
      s.pc.remap_palette(i, ramp_colour(red, green, blue));
    }
    s.pc.watch_next_frame();
    step_times.push_back({s.pc.key_wait_deadline(), std::nullopt});
    --remaining;
  }
  s.stimulus.response_value = steps - remaining + first_step;

  clear_to_background(s, g);
  write_point_and_level(s);
  return 0;
}

}  // namespace vfs
