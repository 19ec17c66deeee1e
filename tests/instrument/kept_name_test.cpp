// Kept records' names: month, day and a counter, and reading the counter back.
#include "instrument/kept_name.h"

#include <gtest/gtest.h>

namespace {

TEST(KeptName, MonthDayAndCounterMakeAnEightCharacterName) {
  EXPECT_EQ(vfs::kept_base_name({12, 13}, 1), "12130001");
  EXPECT_EQ(vfs::kept_base_name({1, 2}, 9999), "01029999");
  EXPECT_EQ(vfs::kept_path("12130001", ".OP4"), "RECORDS\\12130001.OP4");
}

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

}  // namespace
