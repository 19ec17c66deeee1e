/*
 * Sizes a test's kept files from its trial count, and turns too little free space into the
 * operator's refusal: ENOSPC's message plus the need in kilobytes.
 */
#include "instrument/keep_room.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "records/record_slot.h"

namespace vfs {

uint64_t bytes_to_keep_test(int32_t trials, uint64_t block_bytes) {
  // A test never runs more trials than a record holds.
  const int64_t kept_trials = std::clamp<int64_t>(trials, 0, static_cast<int64_t>(RecordSlot::kMaxEntries));
  const auto record = static_cast<uint64_t>(record_file_length(3 * kept_trials));
  const uint64_t journal = kJournalEndsBytes + kJournalTrialBytes * static_cast<uint64_t>(kept_trials);
  return record + journal + 2 * block_bytes;
}

std::optional<std::string> room_refusal(uint64_t free_bytes, uint64_t needed) {
  if (free_bytes >= needed) return std::nullopt;
  // Rounded up, so the stated need never falls short: 692225 bytes give (692225 + 1023) / 1024 =
  // 677 KB.
  const uint64_t kilobytes = (needed + 1023) / 1024;
  return std::string(std::strerror(ENOSPC)) + " (the test needs " + std::to_string(kilobytes) + " KB)";
}

}  // namespace vfs
