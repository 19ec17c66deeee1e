#include "base/wait_key.h"

#include "base/conversions.h"
#include "station.h"

namespace vfs {

int32_t timeout_ticks(const Station& s, int32_t timeout) {
  // The product is formed exactly from the single-precision factor (just below 0.091),
  // so 1000 units give 90 ticks, not the 91 that a rounded float product would give.
  double product = static_cast<double>(timeout) * static_cast<double>(s.config.key_timeout_factor);
  return trunc_to_int32(product);
}

namespace {

// Keys typed before a wait are lost, those the front end still holds included.
void empty_keyboard(pc::Pc& pc) {
  pc.drain_pending_input();
  while (pc.key_waiting()) pc.take_key();
}

}  // namespace

KeyCode wait_key(Station& s, int32_t timeout) { return wait_key_stamped(s, timeout).code; }

StampedKeyCode wait_key_stamped(Station& s, int32_t timeout) {
  pc::Pc& pc = s.pc;
  int32_t limit = timeout_ticks(s, timeout);
  uint32_t start = pc.ticks();
  empty_keyboard(pc);
  const pc::Nanos deadline = pc::Clock::time_of_tick(static_cast<int64_t>(start) + limit);
  pc.begin_key_wait(timeout, deadline);
  StampedKeyCode result;
  for (;;) {
    auto elapsed = static_cast<int32_t>(pc.ticks() - start);
    // The time-out test comes first: a key that arrives as the limit is reached stays.
    if (elapsed >= limit) break;
    const std::optional<pc::StampedKey> key = pc.keyboard().take_stamped();
    if (!key) {
      pc.idle_until(deadline, true);
      continue;
    }
    result.code = key->key.code == kEscByte ? KEY_ESC : static_cast<KeyCode>(key->key.code);
    result.stamp = key->stamp;
    break;
  }
  pc.end_key_wait(result.code);
  return result;
}

std::optional<uint8_t> read_key_within(Station& s, int32_t timeout) {
  int64_t end_tick = static_cast<int64_t>(s.pc.ticks()) + timeout_ticks(s, timeout);
  return s.pc.read_key_until(pc::Clock::time_of_tick(end_tick), timeout);
}

std::optional<uint8_t> read_key_unattended(Station& s) {
  if (s.attendance.operator_present) return s.pc.read_key();
  return read_key_within(s, kUnattendedTimeout);
}

KeyCode wait_key_unattended(Station& s, int32_t timeout) {
  if (!s.attendance.operator_present) return wait_key(s, timeout);
  const pc::PcKey key = read_pc_key(s);
  if (key.extended) return key.code;
  return key.code == kEscByte ? KEY_ESC : static_cast<KeyCode>(key.code);
}

pc::PcKey read_pc_key(Station& s) {
  empty_keyboard(s.pc);
  pc::PcKey key;
  key.code = s.pc.read_key();
  if (key.code == 0) {
    key.extended = true;
    key.code = s.pc.read_key();
  }
  return key;
}

void bell(Station& s) { s.pc.console_write("\x07"); }

}  // namespace vfs
