#include "pc/keyboard.h"

#include <gtest/gtest.h>

namespace {

TEST(Keyboard, ExtendedKeysArriveAsZeroThenScanCode) {
  pc::Keyboard k;
  EXPECT_FALSE(k.key_waiting());
  k.push({'a', false}, 10);
  k.push({pc::scan::F10, true}, 20);
  EXPECT_EQ(k.take(), 'a');
  EXPECT_EQ(k.last_stamp(), 10);
  EXPECT_EQ(k.take(), 0);
  EXPECT_EQ(k.take(), 68);
  EXPECT_EQ(k.last_stamp(), 20);
  EXPECT_FALSE(k.take().has_value());
}

TEST(Keyboard, HoldsFifteenKeysAndDropsTheRest) {
  pc::Keyboard k;
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(k.push({pc::scan::Up, true}, i));
  EXPECT_FALSE(k.push({'x', false}, 99));
  EXPECT_FALSE(k.push({pc::scan::Down, true}, 99));
  EXPECT_EQ(k.keys(), 15u);
  int bytes = 0;
  while (k.take()) ++bytes;
  EXPECT_EQ(bytes, 30);  // both bytes of every kept key, nothing of the dropped ones
}

}  // namespace
