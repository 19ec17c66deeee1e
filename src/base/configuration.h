// The shared settings that start-up loads: palettes, the luminance table, the parameter
// block, the settings of the stimulus tests, the key time-out scale, the video mode
// table and the two dispatch tables of operations. Data only; it sits below the
// subsystems, which run the tables by their slots, while the shell fills them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "pc/palette.h"

namespace vfs {

struct Station;
using Operation = int16_t (*)(Station&);

// The ActionTable slots that the station fills; the guided flow, the diagnosis menu and
// the operator console run them by name, a menu file by number. The catalog's two slots
// also tell it which way the data goes.
enum class ActionSlot : int16_t {
  help = 1,
  run_test = 2,
  show_results = 3,
  show_points = 4,
  catalog_read = 6,
  catalog_write = 7,
  select_preset = 15,
  read_record = 22,
  write_record = 23,
};

// The slot's number, as a menu file and the catalog's mode hold it.
constexpr int16_t action_number(ActionSlot slot) { return static_cast<int16_t>(slot); }
// The slot's place in Configuration::action_table.
constexpr std::size_t action_index(ActionSlot slot) { return static_cast<std::size_t>(slot); }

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

// A key time-out of n units waits n x this many BIOS ticks: the single-precision value
// nearest to 0.091 (slightly below it).
inline constexpr float kKeyTimeoutFactor = 0.091f;

struct Configuration {
  pc::PaletteColors text_palette = pc::kStandardPalette;
  pc::PaletteColors test_palette = pc::kStandardPalette;
  pc::PaletteColors diagram_palette = pc::kStandardPalette;
  std::array<std::array<float, 4>, 64> luminance{};  // LuminanceTable: monitor units x 4 columns
  std::array<float, 20> params = kDefaultParams;     // ParamBlock
  TestSettings test_settings;
  int16_t screen_width = kDefaultScreenWidth;
  int16_t screen_height = kDefaultScreenHeight;
  float key_timeout_factor = kKeyTimeoutFactor;

  std::array<Operation, 25> action_table{};  // ActionTable
  std::array<Operation, 8> results_table{};  // ResultsTable
};

}  // namespace vfs
