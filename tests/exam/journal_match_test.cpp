// A journal's entry-storing trials matched to the record's entries in order, trials that
// stored nothing (Esc) skipped; another number of them, or another point or level,
// matches nothing and says where.
#include "exam/journal_match.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

vfs::JournalTrial trial(int64_t number, int64_t point, int64_t level, bool stored) {
  vfs::JournalTrial t;
  t.trial = number;
  t.point = point;
  t.level = level;
  if (stored) t.value = 0.5f;
  return t;
}

TEST(JournalMatch, StoringTrialsInOrderOrNothing) {
  vfs::ExamJournal journal;
  journal.trials = {trial(1, 7, 0, true), trial(2, 9, 1, false), trial(3, 9, 1, true)};
  struct Case {
    const char* name;
    std::vector<vfs::EntryPlace> entries;
    std::vector<int64_t> trials;  // the trial numbers matched; empty: none
    std::string why;
  };
  const Case cases[] = {
      {"agreeing", {{7, 0}, {9, 1}}, {1, 3}, ""},
      {"an entry more", {{7, 0}, {9, 1}, {3, 0}}, {}, "its trials stored 2 entries, the record holds 3"},
      {"an entry fewer", {{7, 0}}, {}, "its trials stored 2 entries, the record holds 1"},
      {"another point", {{7, 0}, {8, 1}}, {}, "entry 2 is point 8 level 1, trial 3 point 9 level 1"},
      {"another level", {{7, 2}, {9, 1}}, {}, "entry 1 is point 7 level 2, trial 1 point 7 level 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    const auto matched = vfs::trials_of_entries(journal, c.entries, why);
    EXPECT_EQ(why, c.why);
    ASSERT_EQ(matched.has_value(), !c.trials.empty());
    if (!matched) continue;
    std::vector<int64_t> numbers;
    for (const vfs::JournalTrial* t : *matched) numbers.push_back(t->trial);
    EXPECT_EQ(numbers, c.trials);
  }
}

}  // namespace
