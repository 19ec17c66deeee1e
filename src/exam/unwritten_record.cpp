/*
 * Turns how a test ended into the sentence the journal's last line gives as "why" when no record
 * was written; every reason except the tour's Esc ends with the same note that only a test that
 * stored an entry gets a record.
 */
#include "exam/unwritten_record.h"

namespace vfs {

namespace {

constexpr const char* kNothingToKeep = "; a record is written only for a test that stored an entry";

}  // namespace

std::string why_no_record(TestEnd end, bool full_length) {
  std::string why;
  switch (end) {
    case TestEnd::abandoned:
      // The tour's Esc discards its demonstration whatever it measured.
      if (!full_length) return "Esc discarded the demonstration; the tour keeps no record of it";
      why = "ended by Esc or F10 before any trial was completed";
      break;
    case TestEnd::cancelled: why = "cancelled on its ready screen before any trial"; break;
    case TestEnd::stopped: why = "the station was stopped before any trial was completed"; break;
    case TestEnd::complete: why = "the test had no trial to run (no point or no level)"; break;
    case TestEnd::demonstration:
    case TestEnd::record_full:
    case TestEnd::not_run: why = "no trial stored an entry"; break;
  }
  // Example: a cancelled test gives "cancelled on its ready screen before any trial", then the
  // note after a semicolon.
  return why + kNothingToKeep;
}

}  // namespace vfs
