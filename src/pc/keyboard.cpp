#include "pc/keyboard.h"

namespace pc {

std::size_t Keyboard::keys() const {
  std::size_t n = 0;
  for (const auto& b : bytes_) n += b.starts_key ? 1 : 0;
  return n;
}

bool Keyboard::push(PcKey key, Nanos stamp) {
  if (keys() >= kCapacity) return false;
  if (key.extended) {
    bytes_.push_back({0, stamp, true});
    bytes_.push_back({key.code, stamp, false});
  } else {
    bytes_.push_back({key.code, stamp, true});
  }
  return true;
}

std::optional<uint8_t> Keyboard::take() {
  if (bytes_.empty()) return std::nullopt;
  Byte b = bytes_.front();
  bytes_.pop_front();
  last_stamp_ = b.stamp;
  return b.value;
}

std::optional<StampedKey> Keyboard::take_stamped() {
  const std::optional<uint8_t> first = take();
  if (!first) return std::nullopt;
  if (*first != 0) return StampedKey{{*first, false}, last_stamp_};
  const uint8_t scan = take().value_or(0);
  return StampedKey{{scan, true}, last_stamp_};
}

}  // namespace pc
