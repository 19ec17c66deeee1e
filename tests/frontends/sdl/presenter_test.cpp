#include "frontends/sdl/presenter.h"

#include <gtest/gtest.h>

#include <vector>

namespace frontends {
namespace {

constexpr pc::Nanos kMs = 1'000'000;
constexpr pc::Nanos kFrame = 16'666'667;

// A screen owned by the test; views of it are what the PC would hand over.
struct TestScreen {
  std::vector<uint8_t> text = std::vector<uint8_t>(4000, 0);
  std::vector<uint8_t> pixels;
  ScreenView view;

  static TestScreen text_mode() {
    TestScreen s;
    for (std::size_t i = 0; i < s.text.size(); i += 2) {
      s.text[i] = ' ';
      s.text[i + 1] = 0x07;
    }
    s.view.cursor_visible = false;
    return s;
  }
  static TestScreen graphics_mode() {
    TestScreen s;
    s.pixels.assign(640 * 350, 0);
    s.view.mode = 16;
    s.view.graphics = true;
    s.view.width = 640;
    s.view.height = 350;
    return s;
  }
  const ScreenView& current() {
    view.text = view.graphics ? std::span<const uint8_t>() : std::span<const uint8_t>(text);
    view.pixels = view.graphics ? std::span<const uint8_t>(pixels) : std::span<const uint8_t>();
    return view;
  }
};

struct Frame {
  pc::PaletteColors palette;
  std::vector<uint8_t> text;
  std::vector<uint8_t> pixels;
  bool blink_on;
};

struct PresenterTest : ::testing::Test {
  std::vector<Frame> frames;
  Presenter presenter{kFrame, [this](const ScreenView& s, bool blink_on) {
                        frames.push_back(Frame{
                            s.palette, {s.text.begin(), s.text.end()}, {s.pixels.begin(), s.pixels.end()}, blink_on});
                      }};
};

TEST_F(PresenterTest, DrawsOnlyWhatChanged) {
  TestScreen s = TestScreen::graphics_mode();
  presenter.present(s.current(), 0);
  ASSERT_EQ(frames.size(), 1u);

  // The same screen again, much later: nothing to draw, nothing to wake up for.
  presenter.present(s.current(), 100 * kMs);
  presenter.update(200 * kMs);
  EXPECT_EQ(frames.size(), 1u);
  EXPECT_FALSE(presenter.next_deadline());

  // One pixel.
  s.pixels[640 * 349 + 639] = 5;
  presenter.present(s.current(), 300 * kMs);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames.back().pixels[640 * 349 + 639], 5);

  // The palette alone: the brightness step of a trial.
  s.view.palette[5] = pc::rgb6(10, 20, 30);
  presenter.present(s.current(), 400 * kMs);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames.back().palette[5], pc::rgb6(10, 20, 30));

  // The cursor of a text screen, and a mode change.
  TestScreen t = TestScreen::text_mode();
  presenter.present(t.current(), 500 * kMs);
  t.view.cursor_col = 2;
  presenter.present(t.current(), 600 * kMs);
  EXPECT_EQ(frames.size(), 5u);
}

TEST_F(PresenterTest, AtMostOneFramePerRefreshShowingTheNewestScreen) {
  TestScreen s = TestScreen::graphics_mode();
  presenter.present(s.current(), 1000 * kMs);
  ASSERT_EQ(frames.size(), 1u);

  // Two palette steps within one refresh period: the first waits for the period...
  s.view.palette[1] = pc::rgb6(1, 1, 1);
  presenter.present(s.current(), 1000 * kMs + 5 * kMs);
  EXPECT_EQ(frames.size(), 1u);
  ASSERT_TRUE(presenter.next_deadline());
  EXPECT_EQ(*presenter.next_deadline(), 1000 * kMs + kFrame);
  presenter.update(1000 * kMs + 10 * kMs);
  EXPECT_EQ(frames.size(), 1u);

  // ...and the frame drawn then shows the second.
  s.view.palette[1] = pc::rgb6(2, 2, 2);
  presenter.present(s.current(), 1000 * kMs + 12 * kMs);
  presenter.update(1000 * kMs + kFrame);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames.back().palette[1], pc::rgb6(2, 2, 2));
  EXPECT_FALSE(presenter.next_deadline());

  // A change a whole period after the last frame is drawn at once.
  s.view.palette[1] = pc::rgb6(3, 3, 3);
  presenter.present(s.current(), 1000 * kMs + 2 * kFrame);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames.back().palette[1], pc::rgb6(3, 3, 3));
}

TEST_F(PresenterTest, BlinkingScreensAreDrawnAtEachBlinkPhase) {
  TestScreen s = TestScreen::text_mode();
  presenter.present(s.current(), 0);
  ASSERT_EQ(frames.size(), 1u);
  // Nothing blinks: no wake-ups.
  EXPECT_FALSE(presenter.next_deadline());
  presenter.update(kBlinkHalfPeriod + 1);
  EXPECT_EQ(frames.size(), 1u);

  // A blinking character: a frame at each change of the phase, none in between.
  s.text[1] = 0x8E;
  pc::Nanos t = kBlinkHalfPeriod + 2;
  presenter.present(s.current(), t);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_FALSE(frames.back().blink_on);
  ASSERT_TRUE(presenter.next_deadline());
  EXPECT_EQ(*presenter.next_deadline(), 2 * kBlinkHalfPeriod);
  presenter.update(2 * kBlinkHalfPeriod - 1);
  EXPECT_EQ(frames.size(), 2u);
  presenter.update(2 * kBlinkHalfPeriod);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_TRUE(frames.back().blink_on);
  EXPECT_EQ(*presenter.next_deadline(), 3 * kBlinkHalfPeriod);

  // The visible cursor blinks too.
  s.text[1] = 0x0E;
  s.view.cursor_visible = true;
  presenter.present(s.current(), 3 * kBlinkHalfPeriod + kFrame);
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(*presenter.next_deadline(), 4 * kBlinkHalfPeriod);
}

TEST_F(PresenterTest, ALostPictureIsDrawnAgain) {
  TestScreen s = TestScreen::graphics_mode();
  EXPECT_FALSE(presenter.next_deadline());  // nothing to show yet
  presenter.update(0);
  EXPECT_TRUE(frames.empty());
  presenter.present(s.current(), 0);
  presenter.invalidate();
  ASSERT_TRUE(presenter.next_deadline());
  presenter.update(*presenter.next_deadline());
  EXPECT_EQ(frames.size(), 2u);
  EXPECT_FALSE(presenter.next_deadline());
}

}  // namespace
}  // namespace frontends
