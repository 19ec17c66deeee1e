// Whether the disk of RECORDS has room to keep an operator's test, decided before the
// test starts: a full disk lets the name be reserved (an empty journal takes no block)
// and then loses the whole test at its end. What a test needs is bounded from above:
// its record when full, and a journal whose every trial line holds a ramp trial's every
// step stamped plus a few key lines; each of the two files may take a block more than
// its bytes. A pure decision on the free space the file system reports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vfs {

// The journal's first and last lines, and the most a trial writes into it.
inline constexpr uint64_t kJournalEndsBytes = 2048;
inline constexpr uint64_t kJournalTrialBytes = 4096;

// The bytes a test of `trials` trials needs for its record and journal, on a file system
// of blocks of `block_bytes`.
uint64_t bytes_to_keep_test(int32_t trials, uint64_t block_bytes);

// Nothing when `free_bytes` hold `needed`; else the reason for the operator:
// "No space left on device (the test needs 676 KB)".
std::optional<std::string> room_refusal(uint64_t free_bytes, uint64_t needed);

}  // namespace vfs
