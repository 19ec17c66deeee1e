// Kept records' names: month, day and a counter, reading the counter back, and the next
// counter after every entry of the folder named like one of the day's.
#include "instrument/kept_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Month and day take two digits each and the counter four, zero-padded; kept_path puts the name
// under RECORDS with a backslash and appends the extension as given.
TEST(KeptName, MonthDayAndCounterMakeAnEightCharacterName) {
  EXPECT_EQ(vfs::kept_base_name({12, 13}, 1), "12130001");
  EXPECT_EQ(vfs::kept_base_name({1, 2}, 9999), "01029999");
  EXPECT_EQ(vfs::kept_path("12130001", ".OP4"), "RECORDS\\12130001.OP4");
}

// A counter comes only from a name that starts with the day's month and day and then exactly four
// digits, ending there or at a dot; another day, three digits, a letter or a fifth digit give
// nothing.
TEST(KeptName, OnlyNamesOfTheDayGiveACounter) {
  const vfs::CalendarDay day{12, 13};
  const struct {
    const char* name;
    std::optional<int> counter;
  } cases[] = {
      {"12130007.OP4", 7},
      {"12139999.JSONL", 9999},
      {"12130012", 12},
      {"12140007.OP4", std::nullopt},
      {"1213007.OP4", std::nullopt},
      {"1213000X.OP4", std::nullopt},
      {"121300071.OP4", std::nullopt},
      {"EL1D0209.OP4", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(vfs::kept_counter(c.name, day), c.counter) << c.name;
}

// The next counter is one past the highest of the day, whatever the extension, and a save's
// temporary counts; ".12130009" and other days' names do not.
TEST(KeptName, TheNextCounterComesAfterEveryEntryOfTheDay) {
  const vfs::CalendarDay day{12, 13};
  const struct {
    const char* name;
    std::vector<std::string> entries;
    std::optional<int> next;
  } cases[] = {
      {"an empty folder", {}, 1},
      {"a record and a journal", {"12130001.OP4", "12130002.jsonl"}, 3},
      {"any extension, or none", {"12130004.OP4.bak", "12130005"}, 6},
      {"a save's temporary", {".12130007.OP4.4242.0.tmp"}, 8},
      {"other days and names", {"12140009.OP4", "11300009.jsonl", "EL1D0209.OP4", ".12130009", "RECORDS"}, 1},
      {"the last of the day", {"12139999.jsonl"}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(vfs::next_kept_counter(c.entries, day), c.next) << c.name;

  // Every name of the day used.
  std::vector<std::string> all;
  for (int counter = 1; counter <= vfs::kMaxKeptCounter; ++counter)
    all.push_back(vfs::kept_base_name(day, counter) + ".OP4");
  // With every counter of the day taken there is no next one.
  EXPECT_EQ(vfs::next_kept_counter(all, day), std::nullopt);
  all.pop_back();
  // With only the last counter free, it is the next one.
  EXPECT_EQ(vfs::next_kept_counter(all, day), vfs::kMaxKeptCounter);
}

}  // namespace
