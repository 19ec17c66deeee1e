// The shared settings that start-up loads: palettes, the luminance table, the parameter
// block, the settings of the stimulus tests, the video mode table and the two
// dispatch tables of operations.
#pragma once

#include <array>
#include <cstdint>

#include "pc/palette.h"

namespace vfs {

struct Station;
using Operation = int16_t (*)(Station&);

// The ActionTable slots that the station fills; the menu model, the guided flow and the
// diagnosis menu run them by these numbers. The catalog's two slots also tell it which
// way the data goes.
enum ActionSlot : int {
  kActionHelp = 1,
  kActionRunTest = 2,
  kActionShowResults = 3,
  kActionShowPoints = 4,
  kActionCatalogRead = 6,
  kActionCatalogWrite = 7,
  kActionSelectPreset = 15,
  kActionReadRecord = 22,
  kActionWriteRecord = 23,
};

// The ResultsTable slot of the results screen (the results view's number).
inline constexpr int kResultsScreenView = 2;

struct TestSettings {
  uint8_t random_positions = 1;
  int32_t stimulus_size_mm = 0;
  float interval_min_1 = 0.0f;
  float interval_max_1 = 2.0f;
  int32_t sweep_rate = 3524;
  uint8_t show_fixation_mark = 1;
  int8_t graphics_mode_index = 11;
  float pause_offset_2 = 0.2f;
  float interval_min_2 = 0.0f;
  float interval_max_2 = 2.0f;
  float pause_2 = 0.2f;
  int32_t element_count = 1;
  int32_t pattern_radius_mm = 0;
  std::array<int32_t, 9> element_colors = {9, 0, 0, 0, 0, 0, 0, 0, 0};
};

inline constexpr std::array<float, 20> kDefaultParams = {0.2f, 0.6f, 10.0f, 30.0f, 8.0f, 40.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                                         0.0f, 0.0f, 0.0f,  0.2f,  0.2f, 0.2f,  0.0f, 0.0f, 0.0f, 0.0f};

inline constexpr std::array<int16_t, 16> kVideoModeTable = {0, 1, 2, 3, 4, 5, 6, 7, 13, 14, 15, 16, 17, 18, 19, 64};

// The screen of the default graphics mode, which start-up sets again.
inline constexpr int16_t kDefaultScreenWidth = 640;
inline constexpr int16_t kDefaultScreenHeight = 350;

struct Configuration {
  pc::PaletteColors text_palette = pc::kStandardPalette;
  pc::PaletteColors test_palette = pc::kStandardPalette;
  pc::PaletteColors diagram_palette = pc::kStandardPalette;
  std::array<std::array<float, 4>, 64> luminance{};  // LuminanceTable: monitor units x 4 columns
  std::array<float, 20> params = kDefaultParams;     // ParamBlock
  TestSettings test_settings;
  int16_t screen_width = kDefaultScreenWidth;
  int16_t screen_height = kDefaultScreenHeight;

  std::array<Operation, 25> action_table{};  // ActionTable
  std::array<Operation, 8> results_table{};  // ResultsTable
};

}  // namespace vfs
