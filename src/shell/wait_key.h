// Keyboard input with time-out: empties the keyboard buffer, then waits for one key or
// for timeout x 0.091 BIOS ticks, and returns a KeyCode.
#pragma once

#include <cstdint>
#include <optional>

namespace vfs {

struct Station;

using KeyCode = int16_t;
inline constexpr KeyCode KEY_TIMEOUT = 0;
inline constexpr KeyCode KEY_ESC = 1;
inline constexpr KeyCode KEY_F10 = 68;
inline constexpr KeyCode KEY_HOME = 71;
inline constexpr KeyCode KEY_UP = 72;
inline constexpr KeyCode KEY_PGUP = 73;
inline constexpr KeyCode KEY_END = 79;
inline constexpr KeyCode KEY_DOWN = 80;
inline constexpr KeyCode KEY_PGDN = 81;

// The limit in ticks of a time-out in units of 1/200 s.
int32_t timeout_ticks(const Station& s, int32_t timeout);

KeyCode wait_key(Station& s, int32_t timeout);

// One byte of the keyboard without echo, like a key read without time-out, but giving
// up after timeout x 0.091 ticks (nothing then). Keys already waiting are kept.
std::optional<uint8_t> read_key_within(Station& s, int32_t timeout);

// The bell: character 7 written to the standard output.
void bell(Station& s);

}  // namespace vfs
