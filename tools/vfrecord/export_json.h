// JSON export: one object per record with the file, every header field, the hex of any
// bytes behind the entries ("trailing") and the entries, one a line, each with its
// point's ring, quadrant and screen position (null where there is none). Finite floats
// are JSON numbers that read back to the same bits; others are strings of their bits.
// Names are raw code-page bytes: every byte outside printable ASCII is written as \u00xx
// (kExportJsonStyle), so that any name survives. A record with a journal beside it has
// the members "journal", "started" and "ended" before its entries, and each entry
// "onset_ns", "key" and "reaction_ms" (null where there is none or the journal is not
// used); a record without a journal has none of them.
#pragma once

#include <string>

#include "pc/json_text.h"
#include "record_fields.h"
#include "record_journal.h"

namespace vfrecord {

inline constexpr pc::JsonStyle kExportJsonStyle{.spaced = true, .printable_ascii_only = true};

std::string json_record(const std::string& file, const RecordFields& f, const RecordJournal* journal = nullptr);
// The array that holds the records: one a line.
pc::JsonArray json_record_list();

}  // namespace vfrecord
