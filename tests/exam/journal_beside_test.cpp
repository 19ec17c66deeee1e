// Finding a record's journal: the record's base name and .jsonl in any case, nothing
// else; beside the record, its own spelling first.
#include "exam/journal_beside.h"

#include <gtest/gtest.h>

#include "support/test_station.h"

namespace {

namespace fs = std::filesystem;

TEST(JournalBeside, TheRecordsBaseNameAndJsonlInAnyCase) {
  struct Case {
    const char* record;
    const char* name;
    bool journal;
  };
  const Case cases[] = {
      {"12130001.OP4", "12130001.jsonl", true},
      {"12130001.OP4", "12130001.JSONL", true},
      {"12130001.op4", "12130001.JsonL", true},
      {"a.b.OP4", "a.b.jsonl", true},
      {"NOEXT", "NOEXT.jsonl", true},
      {"12130001.OP4", "12130002.jsonl", false},
      {"12130001.OP4", "12130001.json", false},
      {"12130001.OP4", "12130001.jsonl.bak", false},
      {"12130001.OP4", "x12130001.jsonl", false},
      {"12130001.OP4", "12130001.OP4.jsonl", false},
      {"subject.OP4", "SUBJECT.jsonl", false},  // the base name as the record spells it
  };
  for (const Case& c : cases)
    EXPECT_EQ(vfs::is_journal_name_of(c.record, c.name), c.journal) << c.record << " " << c.name;
}

TEST(JournalBeside, FoundBesideTheRecordOnly) {
  testing_support::TempDir dir;
  const fs::path record = dir.write("12130001.OP4", "");
  EXPECT_EQ(vfs::journal_beside(record), std::nullopt);
  fs::create_directory(dir.path() / "12130001.jsonl");  // a folder is no journal
  fs::create_directories(dir.path() / "deeper");
  dir.write("deeper/12130001.jsonl", "");
  EXPECT_EQ(vfs::journal_beside(record), std::nullopt);

  const fs::path copied = dir.write("12130001.JSONL", "");
  EXPECT_EQ(vfs::journal_beside(record), copied);
  fs::remove(dir.path() / "12130001.jsonl");
  const fs::path own = dir.write("12130001.jsonl", "");
  EXPECT_EQ(vfs::journal_beside(record), own);
}

}  // namespace
