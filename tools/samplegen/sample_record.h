// One simulated examination: a full test of a preset (three presentations of every
// point and level, in the order the station's balanced placement gives) by a subject
// with a finding, as the record that the station writes.
#pragma once

#include <cstdint>
#include <string>

#include "records/record_slot.h"
#include "subject.h"

namespace samplegen {

// What the station's presets set up for a test with the shipped configuration
// (ParamBlock entry 11 at 0, entry 16 at 3 mm, interval limits 0 and 2 s).
struct PresetSetup {
  int preset = 0;
  int test_mode = 0;  // 1 reaction trials, 2 ramp trials
  int colour = 0;     // first element colour at set-up
  int32_t inner_ring_code = 0;
  int32_t outer_ring_code = 0;
  int level_count = 0;
};

// The presets the samples use: 1, 2, 6, 7 and 10. Nothing for any other.
const PresetSetup* preset_setup(int preset);

struct SampleSpec {
  std::string folder;  // "" for the station directory itself
  std::string file;    // 8.3 name, 12 characters
  int preset = 0;
  Finding finding = Finding::normal;
  Eye eye = Eye::right;
  uint16_t seed = 0;  // the calendar seconds the test started at (low 16 bits)
  std::string description;
};

vfs::RecordSlot simulate_record(const SampleSpec& spec);

// The record file: the first 24 + 4n bytes of the slot.
std::string record_file_bytes(const vfs::RecordSlot& slot);

}  // namespace samplegen
