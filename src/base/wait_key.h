// Keyboard input with time-out: empties the keyboard buffer, then waits for one key or
// for timeout x 0.091 BIOS ticks, and returns a KeyCode.
#pragma once

#include <cstdint>
#include <optional>

#include "pc/keyboard.h"

namespace vfs {

struct Station;

using KeyCode = int16_t;
inline constexpr KeyCode KEY_TIMEOUT = 0;
inline constexpr KeyCode KEY_ESC = 1;
// Ordinary keys are their byte (Esc excepted, above); the byte of Esc as read.
inline constexpr KeyCode KEY_ENTER = 13;
inline constexpr uint8_t kEscByte = 27;
// An extended key is known by its scan code.
inline constexpr KeyCode KEY_F10 = pc::scan::F10;
inline constexpr KeyCode KEY_HOME = pc::scan::Home;
inline constexpr KeyCode KEY_UP = pc::scan::Up;
inline constexpr KeyCode KEY_PGUP = pc::scan::PgUp;
inline constexpr KeyCode KEY_END = pc::scan::End;
inline constexpr KeyCode KEY_DOWN = pc::scan::Down;
inline constexpr KeyCode KEY_PGDN = pc::scan::PgDn;

// The limit in ticks of a time-out in units of 1/200 s.
int32_t timeout_ticks(const Station& s, int32_t timeout);

KeyCode wait_key(Station& s, int32_t timeout);

// A key that a wait read, with the time stamp its host gave it (none at a time-out).
struct StampedKeyCode {
  KeyCode code = KEY_TIMEOUT;
  std::optional<pc::Nanos> stamp;
};

// wait_key, telling when the key came: for reaction times.
StampedKeyCode wait_key_stamped(Station& s, int32_t timeout);

// One byte of the keyboard without echo, like a key read without time-out, but giving
// up after timeout x 0.091 ticks (nothing then). Keys already waiting are kept.
std::optional<uint8_t> read_key_within(Station& s, int32_t timeout);

// How long a read that the unattended tour may reach waits for a key (about 30 s).
inline constexpr int32_t kUnattendedTimeout = 6000;

// One byte of the keyboard for a screen that the unattended tour may reach: with nobody
// at the station it gives up after kUnattendedTimeout (nothing then), as
// read_key_within; while Attendance::operator_present is set it waits for a key.
std::optional<uint8_t> read_key_unattended(Station& s);

// wait_key for a screen that the unattended tour may reach: while
// Attendance::operator_present is set it waits for a key without time-out (the operator
// is never hurried), else it is wait_key with the given time-out.
KeyCode wait_key_unattended(Station& s, int32_t timeout);

// Empties the keyboard buffer (keys the host holds included), as wait_key does, then
// reads one key without time-out: an ordinary key's byte or an extended key's scan code.
pc::PcKey read_pc_key(Station& s);

// The bell: character 7 written to the standard output.
void bell(Station& s);

}  // namespace vfs
