/*
 * Stores keys as a deque of bytes, each marked by whether it starts a key. take() can then hand
 * out single bytes, while take_stamped() and the capacity count work in whole keys.
 */
#include "pc/keyboard.h"

namespace pc {

std::size_t Keyboard::keys() const {
  std::size_t n = 0;
  // Counts whole keys, so an extended key's two bytes count once against the 15.
  for (const auto& b : bytes_) n += b.starts_key ? 1 : 0;
  return n;
}

bool Keyboard::push(PcKey key, Nanos stamp, bool repeat) {
  if (keys() >= kCapacity) return false;
  if (key.extended) {
    bytes_.push_back({0, stamp, true, repeat});
    bytes_.push_back({key.code, stamp, false, repeat});
  } else {
    bytes_.push_back({key.code, stamp, true, repeat});
  }
  return true;
}

std::optional<uint8_t> Keyboard::take() {
  if (bytes_.empty()) return std::nullopt;
  const uint8_t value = bytes_.front().value;
  bytes_.pop_front();
  return value;
}

std::optional<StampedKey> Keyboard::take_stamped() {
  if (bytes_.empty()) return std::nullopt;
  const Byte first = bytes_.front();
  bytes_.pop_front();
  if (first.value != 0) return StampedKey{{first.value, false}, first.stamp, first.repeat};
  if (bytes_.empty()) return StampedKey{{0, true}, first.stamp, first.repeat};
  const Byte scan = bytes_.front();
  bytes_.pop_front();
  return StampedKey{{scan.value, true}, scan.stamp, scan.repeat};
}

}  // namespace pc
