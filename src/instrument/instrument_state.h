// The instrument beside the tour: the operator mode, the length of its tests, what the
// last test left, and what the journals say about the program.
#pragma once

#include <cstdint>
#include <string>

#include "instrument/kept_test.h"
#include "stimulus/stimulus_state.h"

namespace vfs {

struct InstrumentState {
  bool operator_mode = false;                  // --operator
  int16_t presentations = kTourPresentations;  // --presentations, for the operator's tests
  std::string program_version = "0";
  std::string frontend_name;
  KeptTest last_test;
  std::string status;  // the operator console's status line
};

}  // namespace vfs
