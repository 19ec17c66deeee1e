// The keyboard buffer of PC key codes. An ordinary key is one byte; an extended key
// (function and cursor keys) is a 0 followed by its scan code, and the two always enter
// the buffer together. Each key carries the monotonic time at which the host took
// it, for reaction times, and whether it is a repeat of a key held down (auto-repeat, or
// a key the host saw go down again with no release between): a repeat is no new press.
// Like the BIOS buffer it holds 15 keys; more are dropped.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "pc/clock.h"

namespace pc {

namespace scan {
inline constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68,
                         Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81, Ins = 82,
                         Del = 83;
}

// A key as the keyboard delivers it: an ordinary key is its byte; an extended key is 0
// followed by its scan code.
struct PcKey {
  uint8_t code = 0;
  bool extended = false;
  bool operator==(const PcKey&) const = default;
};

// A whole key as it left the buffer, with the time stamp the host gave it.
struct StampedKey {
  PcKey key;
  Nanos stamp = 0;
  bool repeat = false;  // the key was already down: no new press
};

class Keyboard {
 public:
  static constexpr std::size_t kCapacity = 15;

  // Returns false when the buffer is full and the key was dropped.
  bool push(PcKey key, Nanos stamp, bool repeat = false);

  bool key_waiting() const { return !bytes_.empty(); }
  // Takes the next byte, if any.
  std::optional<uint8_t> take();
  // Takes the next whole key: a 0 and the byte after it as one extended key (a 0 with
  // nothing after it as the extended key 0). The stamp is its last byte's.
  std::optional<StampedKey> take_stamped();
  void clear() { bytes_.clear(); }
  std::size_t keys() const;

 private:
  struct Byte {
    uint8_t value;
    Nanos stamp;
    bool starts_key;
    bool repeat;
  };
  std::deque<Byte> bytes_;
};

}  // namespace pc
