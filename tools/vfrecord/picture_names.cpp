/*
 * Gives each record a picture name from its file name, and adds -2, -3, ... until the name is free
 * in this run.
 */
#include "picture_names.h"

#include <set>

namespace vfrecord {

std::vector<std::string> picture_names(const std::vector<std::filesystem::path>& records) {
  std::vector<std::string> names;
  std::set<std::string> taken;
  for (const std::filesystem::path& record : records) {
    const std::string base = record.filename().string();
    std::string name = base + ".png";
    // Three records named X.OP1 in different folders give X.OP1.png, X.OP1-2.png and X.OP1-3.png.
    for (int n = 2; taken.count(name); ++n) name = base + "-" + std::to_string(n) + ".png";
    taken.insert(name);
    names.push_back(name);
  }
  return names;
}

}  // namespace vfrecord
