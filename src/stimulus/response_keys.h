// What a key does in an operator's test, decided from the key alone and the trial's
// stimulus onset. The response keys are Space, every printable character (Latin or
// code page 866) and the configured key (--response-key, say a hand button's); Esc and
// F10 are the operator's and end the test; every other key is ignored. A response key
// answers only as a new press that began at or after the onset: earlier it is an
// anticipation, and a repeat (auto-repeat, a key held) never answers.
#pragma once

#include <optional>
#include <string_view>

#include "pc/keyboard.h"

namespace vfs {

enum class KeyDid { answered, before_onset, auto_repeat, held_at_onset, operator_key, ignored };

// The name the journal writes.
std::string_view key_did_name(KeyDid did);

bool is_operator_key(pc::PcKey key);
bool is_response_key(pc::PcKey key, std::optional<pc::PcKey> configured);

// `onset` is nothing while the trial's stimulus is not on the screen yet. A repeat
// after the onset belongs to a key held since before it (a press after the onset would
// have answered and ended the trial).
KeyDid judge_key(const pc::StampedKey& key, std::optional<pc::Nanos> onset, std::optional<pc::PcKey> configured);

}  // namespace vfs
