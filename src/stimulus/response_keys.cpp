/*
 * Classifies the keys of an operator's test. judge_key decides what a key does within a trial, and
 * judge_go_on_key decides what it does while the test waits to go on. Both check the operator keys
 * before the pause key and the response keys, so Esc, F10 and P never count as answers, even when
 * the configured key equals one of them.
 */
#include "stimulus/response_keys.h"

namespace vfs {

namespace {

constexpr uint8_t kEsc = 27;
constexpr uint8_t kSpace = 32;
constexpr uint8_t kDelete = 127;
constexpr uint8_t kUpperP = 'P';
constexpr uint8_t kLowerP = 'p';

}  // namespace

std::string_view key_did_name(KeyDid did) {
  switch (did) {
    case KeyDid::answered: return "answered";
    case KeyDid::before_onset: return "before_onset";
    case KeyDid::auto_repeat: return "auto_repeat";
    case KeyDid::held_at_onset: return "held_at_onset";
    case KeyDid::operator_key: return "operator";
    case KeyDid::pause: return "pause";
    case KeyDid::ignored: break;
  }
  return "ignored";
}

// Esc must arrive as a plain code and F10 only as an extended scan code.
bool is_operator_key(pc::PcKey key) { return key == pc::PcKey{kEsc, false} || key == pc::PcKey{pc::scan::F10, true}; }

bool is_pause_key(pc::PcKey key) { return !key.extended && (key.code == kUpperP || key.code == kLowerP); }

bool is_response_key(pc::PcKey key, std::optional<pc::PcKey> configured) {
  if (configured && key == *configured) return true;
  // An extended key responds only when it is the configured key. Among plain codes, only control
  // codes below Space and Delete are excluded.
  return !key.extended && key.code >= kSpace && key.code != kDelete;
}

KeyDid judge_key(const pc::StampedKey& key, std::optional<pc::Nanos> onset, std::optional<pc::PcKey> configured) {
  if (is_operator_key(key.key)) return KeyDid::operator_key;
  if (is_pause_key(key.key)) return KeyDid::pause;
  if (!is_response_key(key.key, configured)) return KeyDid::ignored;
  // A key stamped exactly at the onset counts as after it.
  const bool after_onset = onset && key.stamp >= *onset;
  if (key.repeat) return after_onset ? KeyDid::held_at_onset : KeyDid::auto_repeat;
  return after_onset ? KeyDid::answered : KeyDid::before_onset;
}

GoOnDid judge_go_on_key(const pc::StampedKey& key, std::optional<pc::PcKey> configured) {
  if (is_operator_key(key.key)) return GoOnDid::operator_key;
  if (key.repeat || is_pause_key(key.key) || !is_response_key(key.key, configured)) return GoOnDid::ignored;
  return GoOnDid::go_on;
}

}  // namespace vfs
