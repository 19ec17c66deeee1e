// The quit question's decisions: which keys answer yes, and when the current record
// counts as saved nowhere.
#include "instrument/operator_quit.h"

#include <gtest/gtest.h>

namespace {

// Only Y, y, 0x8D and 0xAD confirm. An extended key never confirms, even one with Y's code.
TEST(OperatorQuit, OnlyTheYKeyInEitherLayoutConfirms) {
  struct Case {
    pc::PcKey key;
    bool confirms;
  };
  const Case cases[] = {
      {{'Y', false}, true},   {{'y', false}, true},   {{0x8D, false}, true}, {{0xAD, false}, true},
      {{'N', false}, false},  {{'n', false}, false},  {{27, false}, false},  {{13, false}, false},
      {{0x8E, false}, false}, {{0xAE, false}, false}, {{'Y', true}, false},  {{0x44, true}, false},  // F10
  };
  for (const Case& c : cases)
    EXPECT_EQ(vfs::confirms_quit(c.key), c.confirms) << int{c.key.code} << (c.key.extended ? " extended" : "");
}

// record_unsaved is true only for a record that holds values and differs from the saved one. A
// record equal to the saved one, or a header with no values, counts as saved.
TEST(OperatorQuit, ARecordWithValuesThatDiffersFromTheSavedOneIsUnsaved) {
  vfs::RecordSlot saved;
  saved.set_value_count(3.0f);
  saved.set_entry_point(0, 7);
  vfs::RecordSlot changed = saved;
  changed.set_entry_point(0, 8);
  vfs::RecordSlot empty;
  empty.set_test_code(2.0f);  // a header, no values
  EXPECT_FALSE(vfs::record_unsaved(saved, saved));
  EXPECT_TRUE(vfs::record_unsaved(changed, saved));
  EXPECT_FALSE(vfs::record_unsaved(empty, saved));
  // With true, the question opens with a warning that the record is saved nowhere.
  EXPECT_NE(vfs::quit_question(true), vfs::quit_question(false));
  EXPECT_EQ(vfs::quit_question(true).rfind("Record not saved anywhere. ", 0), 0u);
}

}  // namespace
