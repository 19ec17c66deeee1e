// `vfrecord show`: a record's header with the meaning of its codes, then its entries as
// an aligned table.
#pragma once

#include <string>

#include "record_fields.h"

namespace vfrecord {

std::string show_record(const std::string& name, const RecordFields& f);

}  // namespace vfrecord
