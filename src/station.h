// The Station aggregate: the shared state of the station program. Each subsystem owns
// its part; operations are free functions int16_t name(Station&). A test builds a fresh
// Station on a headless PC. It holds the state of base and of the subsystems only: what
// the instrument and the shell keep is theirs, and reaches the station through seams it
// declares (stimulus/test_keeping.h).
#pragma once

#include "base/attendance.h"
#include "base/configuration.h"
#include "base/program_run.h"
#include "pc/pc.h"
#include "records/records_state.h"
#include "results/results_state.h"
#include "stimulus/stimulus_state.h"
#include "ui/ui_state.h"

namespace vfs {

struct Station {
  explicit Station(pc::Pc& p) : pc(p) {}
  Station(const Station&) = delete;
  Station& operator=(const Station&) = delete;

  pc::Pc& pc;
  Configuration config;
  Attendance attendance;
  ProgramRun program;
  UiState ui;
  StimulusState stimulus;
  ResultsState results;
  RecordsState records;

  // text_screen: page 0 of the colour text memory.
  std::span<uint8_t, pc::kTextPageBytes> text_screen() { return pc.text_page(0); }
};

}  // namespace vfs
