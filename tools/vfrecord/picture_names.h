// The names of the pictures render writes into one folder, one per record in the order
// of the walk: NAME.png for the record file NAME; a NAME that an earlier picture of the
// same run already has (records of one name in different folders, or a record named
// twice) gets the first free of NAME-2.png, NAME-3.png, ..., so that no picture of a run
// replaces another.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vfrecord {

std::vector<std::string> picture_names(const std::vector<std::filesystem::path>& records);

}  // namespace vfrecord
