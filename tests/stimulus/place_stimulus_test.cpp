// Choosing and placing the stimulus: the box from the size in millimetres, fixed
// positions, balancing over blocks of trials, the presets' per-level settings and the
// pair blocks of preset 15.
#include "stimulus/place_stimulus.h"

#include <gtest/gtest.h>

#include <set>

#include "stimulus/presets.h"
#include "stimulus/run_test.h"
#include "stimulus_fixture.h"

namespace {

using stimulus_testing::set_layout;
using stimulus_testing::StimulusStation;

// One trial's placement as the run loop makes it (the counter counts the trial first).
std::pair<int16_t, int16_t> place_next(vfs::Station& s) {
  // Counting the trial before placing it means the first call after set-up sees a counter of 1.
  // The tests below treat that as the first trial of a block.
  ++s.stimulus.trial_counter;
  int16_t x = 0;
  int16_t y = 0;
  vfs::place_stimulus(s, x, y);
  return {x, y};
}

// The size runs through to the box and then to a centred position, with random positions off.
TEST(PlaceStimulus, BoxFromTheSizeInMillimetres) {
  struct Case {
    int32_t size_mm;
    int16_t width, height;
  };
  // 640 x 350 pixels show 240 x 185 mm.
  const Case cases[] = {{3, 8, 5}, {1, 2, 1}, {0, 0, 0}, {10, 26, 18}, {0x10003, 8, 5}};
  // Each size scales by 640 / 240 across and 350 / 185 down, truncated. So 3 mm gives 8.0 and
  // 5.67, hence 8 x 5, and 10 mm gives 26.67 and 18.9, hence 26 x 18. A size of 0x10003 gives the
  // same box as 3, so only its low 16 bits count.
  for (const auto& c : cases) {
    StimulusStation t;
    t.station.config.test_settings.stimulus_size_mm = c.size_mm;
    // With random positions at 0 the box is centred on the screen centre 320, 175.
    t.station.config.test_settings.random_positions = 0;
    auto [x, y] = place_next(t.station);
    EXPECT_EQ(t.station.stimulus.stimulus_box_width, c.width) << c.size_mm;
    EXPECT_EQ(t.station.stimulus.stimulus_box_height, c.height) << c.size_mm;
    // Centring truncates the half box: a height of 5 puts y at 175 - 2 = 173.
    EXPECT_EQ(x, 320 - c.width / 2) << c.size_mm;
    EXPECT_EQ(y, 175 - c.height / 2) << c.size_mm;
  }
}

TEST(PlaceStimulus, FixedPositionsLeavePointLevelAndCountsAlone) {
  StimulusStation t;
  vfs::Station& s = t.station;
  // Inner code 1000000 with outer code 1 is the eight-point layout, here with four levels.
  set_layout(s, 1000000, 1, 4);
  s.config.test_settings.random_positions = 0;
  s.stimulus.current_point = 6;
  s.stimulus.current_level = 2;
  // The random state is kept so the test can show that fixed positions draw nothing.
  const uint32_t state = s.stimulus.random_state;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(place_next(s), std::make_pair(int16_t{320}, int16_t{175}));
  EXPECT_EQ(s.stimulus.current_point, 6);
  EXPECT_EQ(s.stimulus.current_level, 2);
  EXPECT_EQ(s.stimulus.random_state, state);
  for (int8_t c : s.stimulus.presentation_counts) EXPECT_EQ(c, 0);
}

TEST(PlaceStimulus, EveryBlockShowsEachLevelAndPointOnce) {
  struct Case {
    int32_t inner, outer;
    int16_t levels;
    uint32_t seed;
  };
  // The cases are 8 points x 4 levels = 32 pairs, then the 40-point and the 56-point layouts with
  // one level each. Each case uses a different seed.
  const Case cases[] = {{1000000, 1, 4, 1}, {1000000, 1, 4, 4711}, {2002002, 20002, 1, 9}, {12302002, 20002, 1, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inner << " levels " << c.levels << " seed " << c.seed);
    StimulusStation t;
    vfs::Station& s = t.station;
    set_layout(s, c.inner, c.outer, c.levels);
    s.stimulus.random_state = c.seed;
    // A block is one trial per (point, level) pair, for example 8 x 4 = 32 trials.
    const int pairs = s.stimulus.point_count * c.levels;
    // The second block runs on the counts the first one left, so balancing has to hold across
    // blocks too.
    for (int block = 0; block < 2; ++block) {
      std::set<std::pair<int, int>> shown;
      for (int i = 0; i < pairs; ++i) {
        auto [x, y] = place_next(s);
        const int point = s.stimulus.current_point;
        const int level = s.stimulus.current_level;
        ASSERT_GE(point, 1);
        ASSERT_LE(point, s.stimulus.point_count);
        ASSERT_GE(level, 0);
        ASSERT_LT(level, c.levels);
        shown.insert({level, point});
        // The position is the point's place on its ring.
        const auto offset = vfs::ring_point_offset(s.stimulus.ring_digits, static_cast<int16_t>(point), 640, 350);
        ASSERT_TRUE(offset);
        EXPECT_EQ(x, 320 + offset->dx);
        EXPECT_EQ(y, 175 + offset->dy);
      }
      // A set as large as the block means no pair came twice and none was missed.
      EXPECT_EQ(static_cast<int>(shown.size()), pairs) << "block " << block;
    }
  }
}

TEST(PlaceStimulus, UsedUpPairsMoveOnThroughTheLevelsThenToTheNextPoint) {
  StimulusStation t;
  vfs::Station& s = t.station;
  set_layout(s, 1000000, 1, 4);
  // Seed 1 draws 41 and 18467: point 1 + 41 mod 8 = 2, level 18467 mod 4 = 3.
  s.stimulus.random_state = 1;
  s.stimulus.trial_counter = 1;  // the second trial of a block: balanced
  *vfs::presentation_count(s.stimulus, 3, 2) = 1;
  *vfs::presentation_count(s.stimulus, 0, 2) = 1;
  *vfs::presentation_count(s.stimulus, 1, 2) = 1;
  *vfs::presentation_count(s.stimulus, 2, 2) = 1;
  *vfs::presentation_count(s.stimulus, 3, 3) = 1;
  // The search starts at point 2, level 3 and finds levels 3, 0, 1 and 2 of point 2 used. It moves
  // to point 3, skips its used level 3 and wraps to level 0, whose count becomes 1.
  place_next(s);
  EXPECT_EQ(s.stimulus.current_point, 3);
  EXPECT_EQ(s.stimulus.current_level, 0);
  EXPECT_EQ(*vfs::presentation_count(s.stimulus, 0, 3), 1);

  // The first trial of a block takes the drawn pair even when it was shown.
  set_layout(s, 1000000, 1, 4);
  // The same seed draws point 2, level 3 again.
  s.stimulus.random_state = 1;
  *vfs::presentation_count(s.stimulus, 3, 2) = 5;
  place_next(s);
  EXPECT_EQ(s.stimulus.current_point, 2);
  EXPECT_EQ(s.stimulus.current_level, 3);
  // A first trial still counts its pair, so 5 becomes 6.
  EXPECT_EQ(*vfs::presentation_count(s.stimulus, 3, 2), 6);
}

TEST(PlaceStimulus, ThePairSearchEndsWhenEveryPairCountsAsShown) {
  StimulusStation t;
  vfs::Station& s = t.station;
  set_layout(s, 1000000, 1, 4);
  // With every byte at 100 no pair is less shown than another. The search must stop rather than go
  // round forever, and it keeps the drawn pair.
  s.stimulus.presentation_counts.fill(100);
  s.stimulus.random_state = 1;
  s.stimulus.trial_counter = 1;
  place_next(s);
  EXPECT_EQ(s.stimulus.current_point, 2);  // the drawn pair
  EXPECT_EQ(s.stimulus.current_level, 3);
}

TEST(PlaceStimulus, PointsFiftyFiveAndFiftySixCountInTheNextLevelsRow) {
  StimulusStation t;
  vfs::Station& s = t.station;
  // Counts sit at level x 55 + point, so point 55 of level 0 and point 0 of level 1 are the same
  // byte, 55.
  EXPECT_EQ(vfs::presentation_count(s.stimulus, 0, 55), vfs::presentation_count(s.stimulus, 1, 0));
  EXPECT_EQ(vfs::presentation_count(s.stimulus, 0, 56), vfs::presentation_count(s.stimulus, 1, 1));
  // 3 x 55 + 54 = 219 is the last count. Level 3, point 55 would be byte 220 and gives nullptr, as
  // a negative level does.
  EXPECT_EQ(vfs::presentation_count(s.stimulus, 3, 54), &s.stimulus.presentation_counts[219]);
  EXPECT_EQ(vfs::presentation_count(s.stimulus, 3, 55), nullptr);
  EXPECT_EQ(vfs::presentation_count(s.stimulus, -1, 60), nullptr);

  // A count in byte 56 (level 1, point 1 of a four-level layout) makes point 56 count as
  // shown; set-up clears every count, so no earlier test leaves one there.
  set_layout(s, 12302002, 20002, 1);
  // In this 56-point, one-level layout, byte 56 is point 56 of level 0.
  s.stimulus.presentation_counts[56] = 1;
  s.stimulus.random_state = 1;
  std::set<int> points;
  // Fifty-five draws reach every point but 56, which already counts as shown.
  for (int i = 0; i < 55; ++i) {
    place_next(s);
    points.insert(s.stimulus.current_point);
  }
  EXPECT_EQ(points.size(), 55u);
  EXPECT_EQ(points.count(56), 0u);
}

TEST(PlaceStimulus, PresetsSetColourOrPatternRadiusFromTheLevel) {
  for (int16_t preset : {int16_t{5}, int16_t{10}, int16_t{11}, int16_t{14}, int16_t{15}, int16_t{6}}) {
    StimulusStation t;
    vfs::Station& s = t.station;
    s.stimulus.active_preset = preset;
    vfs::apply_preset(s);
    // params[11] at 0 picks each preset's first level count. set_layout then forces four levels,
    // so preset 6 reaches level 3 too.
    s.config.params[11] = 0;
    set_layout(s, 1000000, 1, 4);
    s.stimulus.random_state = 1;  // level 3
    s.config.test_settings.element_colors[0] = 33;
    s.config.test_settings.pattern_radius_mm = 1;
    place_next(s);
    ASSERT_EQ(s.stimulus.current_level, 3);
    // Presets 5 and 10 set colour 1 from the level, and level 3 gives 11. Presets above 10 set the
    // pattern radius, and level 3 gives 8. Preset 6 changes neither.
    const bool colour = preset == 5 || preset == 10;
    EXPECT_EQ(s.config.test_settings.element_colors[0], colour ? 11 : 33) << preset;
    EXPECT_EQ(s.config.test_settings.pattern_radius_mm, preset > 10 ? 8 : 1) << preset;
  }
}

TEST(PlaceStimulus, PresetFifteenDrawsBlocksFromPointFiveOn) {
  for (int16_t point = 1; point <= 8; ++point) {
    StimulusStation t;
    vfs::Station& s = t.station;
    s.stimulus.active_preset = 15;
    vfs::apply_preset(s);
    s.config.test_settings.random_positions = 0;
    // With fixed positions the point set here is kept and chooses the block.
    s.stimulus.current_point = point;
    auto [x, y] = place_next(s);
    EXPECT_EQ(x, 320) << point;
    EXPECT_EQ(y, 175) << point;
    // Points 1 to 4 leave an empty box and points 5 to 8 give a 1 x 2 box. The position stays at
    // 320, 175 either way.
    EXPECT_EQ(s.stimulus.stimulus_box_width, point >= 5 ? 1 : 0) << point;
    EXPECT_EQ(s.stimulus.stimulus_box_height, point >= 5 ? 2 : 0) << point;
  }
}

TEST(PlaceStimulus, WithoutPointsOrLevelsTheStimulusStaysAtTheCentre) {
  // Inner code 0 gives no points and a level count of 0 gives no levels.
  for (auto [inner, levels] : {std::pair{0, int16_t{4}}, std::pair{1000000, int16_t{0}}}) {
    StimulusStation t;
    vfs::Station& s = t.station;
    set_layout(s, inner, 0, levels);
    s.stimulus.current_point = 3;
    EXPECT_EQ(place_next(s), std::make_pair(int16_t{320}, int16_t{175}));
    // No pair is drawn, so the point set before the call stays.
    EXPECT_EQ(s.stimulus.current_point, 3);
  }
}

}  // namespace
