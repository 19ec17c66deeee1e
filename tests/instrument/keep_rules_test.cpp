// Which tests are kept, and whether a disk has room to keep an operator's test: the
// record when full and the journal's bound for every trial, a block more for each file.
#include <gtest/gtest.h>

#include "instrument/keep_room.h"
#include "instrument/keep_rule.h"

namespace {

TEST(KeepRules, AnOperatorsTestIsAlwaysKeptTheToursOnlyWhenAnswered) {
  EXPECT_TRUE(vfs::keeps_test(true, 0));
  EXPECT_TRUE(vfs::keeps_test(true, 3));
  EXPECT_FALSE(vfs::keeps_test(false, 0));
  EXPECT_TRUE(vfs::keeps_test(false, 1));
}

TEST(KeepRules, ATestNeedsRoomForItsRecordAndJournal) {
  const struct {
    const char* name;
    int32_t trials;
    uint64_t block;
    uint64_t needed;
  } cases[] = {
      // A 24-byte header and 12 bytes a trial; 2048 + 4096 bytes a trial of journal.
      {"56 trials, 4 KB blocks", 56, 4096, 24 + 12 * 56 + 2048 + 4096 * 56 + 2 * 4096},
      {"168 trials, 1 KB blocks", 168, 1024, 24 + 12 * 168 + 2048 + 4096 * 168 + 2 * 1024},
      {"more trials than a record holds count as 168", 400, 1024, 24 + 12 * 168 + 2048 + 4096 * 168 + 2 * 1024},
      {"no trials", 0, 4096, 24 + 2048 + 2 * 4096},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(vfs::bytes_to_keep_test(c.trials, c.block), c.needed);
  }
  EXPECT_EQ(vfs::room_refusal(240'312, 240'312), std::nullopt);
  EXPECT_EQ(vfs::room_refusal(240'311, 240'312), "No space left on device (the test needs 235 KB)");
  EXPECT_EQ(vfs::room_refusal(0, 1024), "No space left on device (the test needs 1 KB)");
}

}  // namespace
