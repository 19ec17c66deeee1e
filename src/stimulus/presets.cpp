/*
 * Holds the fifteen test presets and applies the one chosen. select_preset marks the chosen preset
 * in a five-row, three-column grid of the window and makes it active. apply_preset resets the
 * stimulus to the wide layout with one level, then writes the preset's mode, size, element count
 * and colours, and switches to the narrow layout with four levels where the preset asks.
 * preset_info reports a preset's mode and level counts without touching the station.
 */
#include "stimulus/presets.h"

#include <array>

#include "base/conversions.h"
#include "base/text_cells.h"
#include "station.h"

namespace vfs {

namespace {

constexpr int32_t kWideOuterRing = 20002;  // 56 points with the inner code below
constexpr int32_t kWideInnerRing = 12302002;
constexpr int32_t kNarrowOuterRing = 1;  // 8 points: rings 1 and 15
constexpr int32_t kNarrowInnerRing = 1000000;
constexpr int kNarrowLevelCount = 4;  // the narrow layout's tests run 4 levels, the wide one 1

constexpr int kFirstPreset = 1;
constexpr int kLastPreset = 15;

// What one preset sets; size -1 stands for ParamBlock entry 16.
struct Preset {
  int16_t test_mode;
  int32_t size_mm;
  int32_t element_count;
  std::array<int32_t, 5> colors;
  bool narrow_layout;      // 8 points and 4 levels
  bool narrow_if_param11;  // narrow only while ParamBlock entry 11 is not 0
};

constexpr int32_t kSizeFromParams = -1;

// Entry p - 1 is preset p. Presets 1 to 10 take their size from ParamBlock entry 16. Presets 11 to
// 15 draw five elements around a centre element that has colour 0. For presets 5 and 10
// place_stimulus later sets the first colour from the level, and for presets above 10 it sets the
// radius from the level.
constexpr std::array<Preset, 15> kPresets = {{
    {2, kSizeFromParams, 1, {9, 0, 0, 0, 0}, false, false},
    {2, kSizeFromParams, 1, {10, 0, 0, 0, 0}, false, false},
    {2, kSizeFromParams, 1, {11, 0, 0, 0, 0}, false, false},
    {2, kSizeFromParams, 1, {120, 0, 0, 0, 0}, false, false},
    {2, kSizeFromParams, 1, {0, 0, 0, 0, 0}, true, false},
    {1, kSizeFromParams, 1, {9, 0, 0, 0, 0}, false, true},
    {1, kSizeFromParams, 1, {10, 0, 0, 0, 0}, false, true},
    {1, kSizeFromParams, 1, {11, 0, 0, 0, 0}, false, true},
    {1, kSizeFromParams, 1, {120, 0, 0, 0, 0}, false, true},
    {1, kSizeFromParams, 1, {0, 0, 0, 0, 0}, true, false},
    {2, 0, 5, {0, 0, 9, 0, 9}, true, false},
    {2, 0, 5, {0, 0, 10, 0, 10}, true, false},
    {2, 0, 5, {0, 0, 11, 0, 11}, true, false},
    {2, 0, 5, {0, 0, 8, 0, 8}, true, false},
    {1, 0, 5, {119, 119, 112, 119, 112}, true, false},
}};

// The grid's marks must never land outside the window (TextCells keeps them on the
// screen).
bool in_window(const Station& s, int row, int column) {
  const UiState& ui = s.ui;
  return row >= ui.window_top && row <= ui.window_bottom && column >= ui.window_left && column <= ui.window_right;
}

}  // namespace

std::optional<PresetInfo> preset_info(int preset) {
  if (preset < kFirstPreset || preset > kLastPreset) return std::nullopt;
  const Preset& p = kPresets[static_cast<std::size_t>(preset - 1)];
  PresetInfo info;
  info.test_mode = p.test_mode;
  // level_count holds when ParamBlock entry 11 is 0; level_count_param11 holds otherwise, so
  // presets 6 to 9 differ between the two.
  info.level_count = p.narrow_layout ? kNarrowLevelCount : 1;
  info.level_count_param11 = p.narrow_layout || p.narrow_if_param11 ? kNarrowLevelCount : 1;
  return info;
}

int16_t select_preset(Station& s) {
  const int left = s.ui.window_left;
  const int top = s.ui.window_top;
  const int bottom = s.ui.window_bottom;
  TextCells cells(s);
  // Every mark of an earlier choice is blanked first: columns left + 3, + 28 and + 53 over the
  // grid rows. Only one marker therefore shows.
  for (int row = top + 10; row <= bottom - 4; ++row)
    for (int column : {left + 3, left + 28, left + 53})
      if (in_window(s, row, column)) cells.put_char(row, column, ' ');

  const int p = s.stimulus.preset_number;
  s.stimulus.active_preset = static_cast<int16_t>(p);
  if (p >= kFirstPreset && p <= kLastPreset) {
    // Presets run down the columns two rows apart. For p = 7 the row is top + 12 and the column
    // left + 28.
    int row = top + 10 + ((p - 1) % 5) * 2;
    int column = left + 3 + ((p - 1) / 5) * 25;
    if (in_window(s, row, column)) cells.put(row, column, 16, 0xEE);  // the right-pointing triangle
  }
  apply_preset(s);
  return 0;
}

int16_t apply_preset(Station& s) {
  StimulusState& st = s.stimulus;
  TestSettings& ts = s.config.test_settings;
  // The reset runs before the range check, so an active preset outside 1 to 15 leaves the wide
  // layout, one level, radius 0 and five zero colours. Test mode, size and element count keep
  // their earlier values.
  ts.pattern_radius_mm = 0;
  st.current_level = 0;
  st.level_count = 1;
  st.outer_ring_code = kWideOuterRing;
  st.inner_ring_code = kWideInnerRing;
  for (int i = 0; i < 5; ++i) ts.element_colors[static_cast<std::size_t>(i)] = 0;

  const int p = st.active_preset;
  if (p < kFirstPreset || p > kLastPreset) return 0;
  const Preset& preset = kPresets[static_cast<std::size_t>(p - 1)];
  // Both parameters are truncated to whole numbers. Any non-zero entry 11 turns presets 6 to 9
  // narrow.
  const int32_t p11 = trunc_to_int32(s.config.params[11]);
  const int32_t p16 = trunc_to_int32(s.config.params[16]);

  st.test_mode = preset.test_mode;
  ts.stimulus_size_mm = preset.size_mm == kSizeFromParams ? p16 : preset.size_mm;
  ts.element_count = preset.element_count;
  for (std::size_t i = 0; i < 5; ++i) ts.element_colors[i] = preset.colors[i];
  if (preset.narrow_layout || (preset.narrow_if_param11 && p11 != 0)) {
    st.level_count = kNarrowLevelCount;
    st.outer_ring_code = kNarrowOuterRing;
    st.inner_ring_code = kNarrowInnerRing;
  }
  return 0;
}

}  // namespace vfs
