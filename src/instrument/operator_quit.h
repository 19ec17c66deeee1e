// Ending the program from the operator console, as pure decisions: the question the
// status line asks (warning when the current record is held nowhere but in memory),
// the keys that answer yes, and whether the current record differs from what was last
// kept, read or written.
#pragma once

#include <string_view>

#include "pc/keyboard.h"
#include "records/record_slot.h"

namespace vfs {

// Code page 866 bytes of the letter on the Y key of the Russian layout.
inline constexpr uint8_t kCyrillicCapitalEn = 0x8D;
inline constexpr uint8_t kCyrillicSmallEn = 0xAD;

std::string_view quit_question(bool record_unsaved);

// Y, y, or the Cyrillic letter on the same key; every other key (F10 and Esc as well)
// keeps the console.
bool confirms_quit(pc::PcKey key);

// A record with values that is not byte for byte the one last kept, read or written.
bool record_unsaved(const RecordSlot& current, const RecordSlot& last_saved);

}  // namespace vfs
