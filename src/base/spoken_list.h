// The words of a list as a message says them: "a", "a or b", "a, b or c". The station's
// options and the record tool name the allowed values of an option so.
#pragma once

#include <string>
#include <vector>

namespace vfs {

inline std::string spoken_list(const std::vector<std::string>& words) {
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i) out += i + 1 == words.size() ? " or " : ", ";
    out += words[i];
  }
  return out;
}

}  // namespace vfs
