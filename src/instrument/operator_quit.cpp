/*
 * Pure answers for ending from the console: the status line's question, the keys that mean yes,
 * and whether the record in memory differs from the last one kept.
 */
#include "instrument/operator_quit.h"

namespace vfs {

std::string_view quit_question(bool unsaved) {
  if (unsaved) return "Record not saved anywhere. End the program? Y ends, any other key stays.";
  return "End the program? Y ends, any other key stays.";
}

bool confirms_quit(pc::PcKey key) {
  if (key.extended) return false;
  return key.code == 'Y' || key.code == 'y' || key.code == kCyrillicCapitalEn || key.code == kCyrillicSmallEn;
}

bool record_unsaved(const RecordSlot& current, const RecordSlot& last_saved) {
  // A record without values never warns.
  return current.value_count() != 0.0f && current.bytes != last_saved.bytes;
}

}  // namespace vfs
