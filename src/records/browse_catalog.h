// The page of the catalog: the record files that match a mask, one highlighted, with
// the browsing keys and the editing of the name and mask fields.
#pragma once

#include <cstdint>

#include "records/records_state.h"

namespace vfs {

struct Station;

// Shows `page_rows` names from (row, column) (zero-based cells), the highlighted one also
// in the name field four rows above. While nothing matches `mask`, offers the mask for
// editing. Returns 1 when the operator gave up editing a mask with Esc, else 0.
int16_t browse_catalog(Station& s, int16_t page_rows, int16_t column, int16_t row, uint8_t normal_attribute,
                       uint8_t cursor_attribute, FixedText<kFilePictureBytes>& mask);

}  // namespace vfs
