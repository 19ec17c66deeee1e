// Subject IDs made shareable: a keyed hash (HMAC-SHA256, from the system's libcrypto) of
// the ID, as lower-case hex, so that the same ID and key always give the same pseudonym
// and nobody without the key can go back from it or test a guessed ID.
#pragma once

#include <string>
#include <string_view>

#include "record_journal.h"

namespace vfrecord {

std::string pseudonym(std::string_view key, std::string_view subject_id);

// The journal's subject as a shared data set may carry it: the ID replaced by its
// pseudonym, names, birth date and note dropped, the age at the test kept.
void pseudonymize(RecordJournal& journal, std::string_view key);

}  // namespace vfrecord
