// What a key does in an operator's test, decided from the key alone and the trial's
// stimulus onset. The response keys are Space, every printable character (Latin or
// code page 866) and the configured key (--response-key, say a hand button's); Esc and
// F10 are the operator's and end the test; P (or p) is the operator's too and asks for a
// pause before the next trial; every other key is ignored. A response key answers only
// as a new press that began at or after the onset: earlier it is an anticipation, and a
// repeat (auto-repeat, a key held) never answers. On the ready screen and in a pause a
// new press of a response key goes on.
#pragma once

#include <optional>
#include <string_view>

#include "pc/keyboard.h"

namespace vfs {

enum class KeyDid { answered, before_onset, auto_repeat, held_at_onset, operator_key, pause, ignored };

// The name the journal writes.
std::string_view key_did_name(KeyDid did);

bool is_operator_key(pc::PcKey key);
// P or p: never an answer, whatever --response-key says.
bool is_pause_key(pc::PcKey key);
bool is_response_key(pc::PcKey key, std::optional<pc::PcKey> configured);

// `onset` is nothing while the trial's stimulus is not on the screen yet. A repeat
// after the onset belongs to a key held since before it (a press after the onset would
// have answered and ended the trial).
KeyDid judge_key(const pc::StampedKey& key, std::optional<pc::Nanos> onset, std::optional<pc::PcKey> configured);

// What a key does where the test waits for the subject to go on (the ready screen, a
// pause): a new press of a response key goes on, Esc or F10 end the test, any other key
// (a repeat, the pause key) is ignored.
enum class GoOnDid { go_on, operator_key, ignored };
GoOnDid judge_go_on_key(const pc::StampedKey& key, std::optional<pc::PcKey> configured);

}  // namespace vfs
