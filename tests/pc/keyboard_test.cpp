#include "pc/keyboard.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Keyboard, ExtendedKeysArriveAsZeroThenScanCode) {
  pc::Keyboard k;
  EXPECT_FALSE(k.key_waiting());
  k.push({'a', false}, 10);
  k.push({pc::scan::F10, true}, 20);
  EXPECT_EQ(k.take(), 'a');
  EXPECT_EQ(k.take(), 0);
  EXPECT_EQ(k.take(), 68);
  EXPECT_FALSE(k.take().has_value());
}

// A whole key leaves with the stamp and the repeat flag the host gave it; a lone 0 reads
// as the extended key 0.
TEST(Keyboard, AStampedTakeTakesAWholeKeyWithItsStampAndRepeat) {
  pc::Keyboard k;
  k.push({'a', false}, 10);
  k.push({pc::scan::F10, true}, 20, true);
  k.push({' ', false}, 25, true);
  k.push({0, false}, 30);
  const std::vector<pc::StampedKey> want = {
      {{'a', false}, 10, false}, {{pc::scan::F10, true}, 20, true}, {{' ', false}, 25, true}, {{0, true}, 30, false}};
  for (const pc::StampedKey& w : want) {
    const auto got = k.take_stamped();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->key, w.key);
    EXPECT_EQ(got->stamp, w.stamp);
    EXPECT_EQ(got->repeat, w.repeat);
  }
  EXPECT_FALSE(k.take_stamped());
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
