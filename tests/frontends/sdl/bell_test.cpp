#include "frontends/sdl/bell.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "frontends/sdl/visual_bell.h"

namespace frontends {
namespace {

TEST(Bell, ToneIsAShortSpeakerBeepWithoutClicks) {
  for (int rate : {44100, 48000}) {
    SCOPED_TRACE(rate);
    std::vector<int16_t> tone = bell_tone(rate);
    EXPECT_EQ(tone.size(), static_cast<std::size_t>(rate * 180 / 1000));
    // The pitch from the sign changes: two per period.
    int changes = 0;
    int peak = 0;
    for (std::size_t i = 1; i < tone.size(); ++i) {
      if ((tone[i - 1] < 0) != (tone[i] < 0)) ++changes;
      peak = std::max(peak, std::abs(static_cast<int>(tone[i])));
    }
    double hz = changes / 2.0 / 0.180;
    EXPECT_NEAR(hz, kBellFrequency, 10);
    EXPECT_GT(peak, 1000);
    EXPECT_LT(peak, 16000);
    // Starts and ends at silence.
    EXPECT_LT(std::abs(static_cast<int>(tone.front())), 100);
    EXPECT_LT(std::abs(static_cast<int>(tone.back())), 100);
  }
}

// The title carries the mark from the bell for the tone's length; a second bell while it
// shows lengthens it from the second.
TEST(VisualBell, MarksTheTitleForTheLengthOfTheTone) {
  VisualBell bell;
  EXPECT_EQ(bell.title("vfstation", 0), "vfstation");
  EXPECT_EQ(bell.next_deadline(0), std::nullopt);
  const pc::Nanos rung = 5'000'000'000;
  bell.ring(rung);
  EXPECT_EQ(bell.title("vfstation - Trial 2 of 9", rung), "vfstation - Trial 2 of 9  [ BELL ]");
  EXPECT_EQ(bell.title("vfstation", rung + kBellLength - 1), "vfstation  [ BELL ]");
  EXPECT_EQ(bell.next_deadline(rung), rung + kBellLength);
  EXPECT_EQ(bell.title("vfstation", rung + kBellLength), "vfstation");
  EXPECT_EQ(bell.next_deadline(rung + kBellLength), std::nullopt);
  bell.ring(rung + 100'000'000);
  EXPECT_EQ(bell.title("vfstation", rung + kBellLength), "vfstation  [ BELL ]");
  EXPECT_EQ(bell.title("vfstation", rung + 100'000'000 + kBellLength), "vfstation");
}

}  // namespace
}  // namespace frontends
