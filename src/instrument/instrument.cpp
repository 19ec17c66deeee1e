#include "instrument/instrument.h"

#include "instrument/kept_test.h"
#include "station.h"

namespace vfs {

void Instrument::install(Station& s) { s.stimulus.keeping = this; }

int16_t Instrument::run_kept(Station& s) { return run_and_keep_test(s, state.last_test, files_); }

void Instrument::refused(std::string_view why) {
  state.last_test = KeptTest{};
  state.last_test.refusal = why;
}

}  // namespace vfs
