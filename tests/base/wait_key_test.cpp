#include "base/wait_key.h"

#include <gtest/gtest.h>

#include "pc/keyboard.h"
#include "support/test_station.h"

namespace {

using testing_support::TempDir;
using testing_support::TestStation;

TEST(WaitKey, TimeOutsComeToTheTicksOfTheTable) {
  TempDir dir;
  TestStation t(dir.path());
  struct Case {
    int32_t units;
    int32_t ticks;
  };
  const Case cases[] = {{0, 0},     {10, 0},     {11, 1},     {300, 27},  {600, 54},
                        {1000, 90}, {1400, 127}, {3000, 272}, {6000, 545}};
  for (const auto& c : cases) EXPECT_EQ(vfs::timeout_ticks(t.station, c.units), c.ticks) << c.units;
}

TEST(WaitKey, WithoutAKeyItReturnsZeroExactlyAtTheTickLimit) {
  TempDir dir;
  TestStation t(dir.path());
  t.frontend.clock_.advance_to(pc::Clock::time_of_tick(100) + 12345);  // mid-tick start
  EXPECT_EQ(vfs::wait_key(t.station, 600), vfs::KEY_TIMEOUT);
  EXPECT_EQ(t.pc.ticks(), 154u);
  EXPECT_EQ(t.frontend.clock_.now(), pc::Clock::time_of_tick(154));
}

// A key lands in the buffer as the wait begins (after the wait emptied it): below 11
// units the limit is reached before the key is looked at, and the key stays.
TEST(WaitKey, BelowElevenUnitsItReturnsAtOnceAndLeavesAnArrivingKey) {
  for (int32_t units : {0, 10}) {
    TempDir dir;
    TestStation t(dir.path());
    t.frontend.on_key_wait = [&](int32_t, const pc::ScreenView&) { t.pc.keyboard().push({'x', false}, 0); };
    EXPECT_EQ(vfs::wait_key(t.station, units), vfs::KEY_TIMEOUT) << units;
    EXPECT_EQ(t.frontend.clock_.now(), 0) << units;
    ASSERT_TRUE(t.pc.key_waiting()) << units;
    EXPECT_EQ(t.pc.take_key(), std::optional<uint8_t>('x')) << units;
  }
}

TEST(WaitKey, KeysTypedBeforeTheCallAreLost) {
  TempDir dir;
  TestStation t(dir.path());
  t.pc.keyboard().push({'a', false}, 0);
  t.pc.keyboard().push({pc::scan::F10, true}, 0);
  t.frontend.press('b', 1'000'000'000);
  EXPECT_EQ(vfs::wait_key(t.station, 600), 'b');
  EXPECT_FALSE(t.pc.key_waiting());
}

// Keys the front end still holds (a window's event queue, a terminal's input) when the
// wait begins were typed before it, too.
TEST(WaitKey, KeysStillHeldByTheHostAreLostAndALaterKeyIsReturned) {
  TempDir dir;
  TestStation t(dir.path());
  t.frontend.host_queue = {{'a', false}, {pc::scan::F10, true}};
  t.frontend.press('b', 1'000'000'000);
  EXPECT_EQ(vfs::wait_key(t.station, 600), 'b');
  EXPECT_TRUE(t.frontend.host_queue.empty());
  EXPECT_FALSE(t.pc.key_waiting());
  t.frontend.host_queue = {{'c', false}};
  EXPECT_EQ(vfs::wait_key(t.station, 600), vfs::KEY_TIMEOUT);
}

TEST(WaitKey, CodesShareOneRange) {
  struct Case {
    uint8_t code;
    bool extended;
    vfs::KeyCode want;
  };
  const Case cases[] = {
      {pc::scan::F10, true, 68}, {'D', false, 68},           {27, false, vfs::KEY_ESC},
      {1, false, vfs::KEY_ESC},  {pc::scan::Home, true, 71}, {'G', false, 71},
      {pc::scan::End, true, 79}, {'O', false, 79},           {13, false, 13},
      {0x94, false, 0x94},  // a Cyrillic letter in code page 866
  };
  for (const auto& c : cases) {
    TempDir dir;
    TestStation t(dir.path());
    if (c.extended)
      t.frontend.press_extended(c.code, 500'000'000);
    else
      t.frontend.press(c.code, 500'000'000);
    EXPECT_EQ(vfs::wait_key(t.station, 600), c.want) << int(c.code);
  }
}

// The stamped wait gives the key the time its host took it (not when the wait read it),
// and a time-out no time.
TEST(WaitKey, TheStampedWaitGivesTheKeyTheTimeTheHostTookIt) {
  struct Case {
    pc::PcKey key;
    vfs::KeyCode want;
  };
  const Case cases[] = {{{'b', false}, 'b'}, {{pc::scan::F10, true}, 68}, {{27, false}, vfs::KEY_ESC}};
  for (const auto& c : cases) {
    TempDir dir;
    TestStation t(dir.path());
    t.frontend.clock_.advance_to(5'000'000'000);
    t.pc.keyboard().push({'a', false}, 4'000'000'000);  // typed before the wait: lost
    t.frontend.on_key_wait = [&](int32_t, const pc::ScreenView&) { t.pc.keyboard().push(c.key, 4'900'000'000); };
    const vfs::StampedKeyCode got = vfs::wait_key_stamped(t.station, 600);
    EXPECT_EQ(got.code, c.want) << int(c.key.code);
    EXPECT_EQ(got.stamp, std::optional<pc::Nanos>(4'900'000'000)) << int(c.key.code);
  }
  TempDir dir;
  TestStation t(dir.path());
  const vfs::StampedKeyCode none = vfs::wait_key_stamped(t.station, 11);
  EXPECT_EQ(none.code, vfs::KEY_TIMEOUT);
  EXPECT_FALSE(none.stamp);
}

TEST(WaitKey, AKeyAtTheVeryTickOfTheLimitStaysInTheBuffer) {
  TempDir dir;
  TestStation t(dir.path());
  t.frontend.press('k', pc::Clock::time_of_tick(54));
  EXPECT_EQ(vfs::wait_key(t.station, 600), vfs::KEY_TIMEOUT);
  EXPECT_TRUE(t.pc.key_waiting());
}

}  // namespace
