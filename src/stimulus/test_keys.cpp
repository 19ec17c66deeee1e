/*
 * Takes the keys of an operator's test: each key is judged against the trial's onset and the
 * response key, sets the end or pause request in the response window and is passed to the
 * observer. wait_response polls the keyboard up to a tick deadline, noting the onset while idle,
 * and stops only at an answer or an operator key. wait_to_go_on waits without limit. Both wrap
 * each key in begin_key_wait and end_key_wait, so the host sees it end one wait and start the
 * next.
 */
#include "stimulus/test_keys.h"

#include "station.h"
#include "stimulus/response_keys.h"
#include "stimulus/trial_observer.h"

namespace vfs {

namespace {

// Judges one key taken and tells the observer; an operator's key asks to end the test.
KeyDid take_key(Station& s, const pc::StampedKey& key) {
  StimulusState& st = s.stimulus;
  const KeyDid did = judge_key(key, st.responses.onset, st.response_key);
  if (did == KeyDid::operator_key) st.responses.end_asked = true;
  if (did == KeyDid::pause) st.responses.pause_asked = true;
  // Every key is reported whatever it did, under the trial counter in force when it was taken.
  if (st.observer) st.observer->key_taken(s, KeyReport{st.trial_counter, key, did});
  return did;
}

// The stimulus reached the screen with the frame the trial watches for.
void note_onset(Station& s) {
  ResponseWindow& w = s.stimulus.responses;
  // Only the first watched frame counts, so a later wait in the same trial keeps the onset already
  // seen; while none is presented this stays empty and is tried again after the next idle.
  if (!w.onset) w.onset = s.pc.watched_frame();
}

// A key wait without time-out, as the host is told of one.
constexpr int32_t kNoTimeout = -1;

KeyCode key_code(pc::PcKey key) {
  // Extended keys keep their code; a plain Esc byte becomes KEY_ESC and any other byte is cast as
  // it is.
  if (key.extended) return key.code;
  return key.code == kEscByte ? KEY_ESC : static_cast<KeyCode>(key.code);
}

}  // namespace

bool operator_rules(const Station& s) { return !s.stimulus.length.demonstration; }

bool take_waiting_keys(Station& s) {
  s.pc.drain_pending_input();
  while (const auto key = s.pc.keyboard().take_stamped()) take_key(s, *key);
  return s.stimulus.responses.end_asked;
}

StampedKeyCode wait_response(Station& s, int32_t timeout) {
  pc::Pc& pc = s.pc;
  // The deadline is the tick `limit` ticks after the start, as a clock time that the host and
  // idle_until can wait for.
  const int32_t limit = timeout_ticks(s, timeout);
  const uint32_t start = pc.ticks();
  const pc::Nanos deadline = pc::Clock::time_of_tick(static_cast<int64_t>(start) + limit);
  pc.drain_pending_input();
  pc.begin_key_wait(timeout, deadline);
  StampedKeyCode result;
  for (;;) {
    // The time-out test comes first, as in wait_key.
    if (static_cast<int32_t>(pc.ticks() - start) >= limit) break;
    const std::optional<pc::StampedKey> key = pc.keyboard().take_stamped();
    if (!key) {
      // The onset is checked after each wake because the trial's first frame may have been
      // presented during the idle.
      pc.idle_until(deadline, true);
      note_onset(s);
      continue;
    }
    const KeyDid did = take_key(s, *key);
    // An operator key is returned as KEY_ESC, whatever key it was, with that key's stamp.
    if (did == KeyDid::answered || did == KeyDid::operator_key) {
      result.code = did == KeyDid::answered ? key_code(key->key) : KEY_ESC;
      result.stamp = key->stamp;
      break;
    }
    // A passed-over key ends the host's wait with its own code, and a new wait to the same
    // deadline begins.
    pc.end_key_wait(key_code(key->key));
    pc.begin_key_wait(timeout, deadline);
  }
  // At a time-out, result still holds its default code and no stamp.
  pc.end_key_wait(result.code);
  return result;
}

StampedKeyCode trial_key_wait(Station& s, int32_t timeout) {
  return operator_rules(s) ? wait_response(s, timeout) : wait_key_stamped(s, timeout);
}

GoOnKey wait_to_go_on(Station& s) {
  pc::Pc& pc = s.pc;
  pc.drain_pending_input();
  pc.begin_key_wait(kNoTimeout, 0);
  for (;;) {
    const std::optional<pc::StampedKey> key = pc.keyboard().take_stamped();
    if (!key) {
      pc.idle_until(std::nullopt, true);
      continue;
    }
    const GoOnDid did = judge_go_on_key(*key, s.stimulus.response_key);
    // The host's wait ends with KEY_ESC for an operator key and with the key's own code for any
    // other, ignored keys included.
    pc.end_key_wait(did == GoOnDid::operator_key ? KEY_ESC : key_code(key->key));
    if (did != GoOnDid::ignored) return {*key, did == GoOnDid::go_on};
    pc.begin_key_wait(kNoTimeout, 0);
  }
}

}  // namespace vfs
