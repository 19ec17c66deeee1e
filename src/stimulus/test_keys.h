// How an operator's test (a full-length one) takes keys. Nothing is flushed: every key
// that arrives from the test's start to its end is taken, judged (response_keys.h) and
// told to the observer, so the journal can count anticipations and false alarms. Only a
// new press of a response key after the onset answers; Esc and F10 end the test at any
// moment (in the interval, the sweep or a trial), keeping the trials completed; P asks
// for a pause before the next trial. Where the test waits for the subject to go on (the
// ready screen, a pause) a new press of a response key goes on. The tour keeps its own
// ways (wait_key_stamped, the flushed keyboard).
#pragma once

#include <cstdint>

#include "base/wait_key.h"

namespace vfs {

struct Station;

// Whether the running test takes keys by the operator's rules.
bool operator_rules(const Station& s);

// Takes every key waiting (the host's pending ones too) and judges each against the
// trial's onset. Returns true once Esc or F10 asked to end the test.
bool take_waiting_keys(Station& s);

// Waits up to `timeout` units (as wait_key_stamped) for an answer, without emptying the
// keyboard first. The first frame presented in the trial is its onset (the trial armed
// it with watch_next_frame), unless a wait before already saw it. Returns the key that
// answered, KEY_ESC (with the key's stamp) when the operator ended the test, or
// KEY_TIMEOUT. A key that does not answer ends the key wait the host sees and begins
// another to the same deadline.
StampedKeyCode wait_response(Station& s, int32_t timeout);

// A trial's key wait: wait_response in an operator's test, wait_key_stamped otherwise.
StampedKeyCode trial_key_wait(Station& s, int32_t timeout);

// The key that ended a wait for the subject to go on; go_on false: Esc or F10.
struct GoOnKey {
  pc::StampedKey key;
  bool go_on = false;
};

// Waits without time-out for a new press of a response key, or Esc or F10, taking the
// keys that are already waiting too (the caller empties the keyboard first where keys
// typed before must not count). Other keys are passed over: the host sees each end the
// key wait and another begin.
GoOnKey wait_to_go_on(Station& s);

}  // namespace vfs
