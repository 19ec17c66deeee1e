// `vfrecord show`: a record's header with the meaning of its codes, then its entries as
// an aligned table. With a journal beside the record (record_journal.h), the header also
// names the journal, the test's start and how it ended, and the table has each entry's
// onset (ns), key and reaction time (ms), "-" where there is none or the journal is not
// used.
#pragma once

#include <string>

#include "record_fields.h"
#include "record_journal.h"

namespace vfrecord {

std::string show_record(const std::string& name, const RecordFields& f, const RecordJournal* journal = nullptr);

}  // namespace vfrecord
