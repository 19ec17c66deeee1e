// What the first key typed into a catalog field does to the text already there: the
// tour's catalog overwrites it from the cursor on and keeps the rest; an operator typing
// a new name replaces it whole, so that a shorter name leaves nothing of the old one.
#pragma once

namespace vfs {

enum class FieldEditing { overwrite, replace };

}  // namespace vfs
