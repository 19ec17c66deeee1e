/*
 * Reads a whole file through one binary stream, and splits those same bytes into lines.
 */
#include "support/files.h"

#include <fstream>
#include <sstream>

namespace testing_support {

std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> read_lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::istringstream in(read_bytes(file));
  // A last line with no line end is still kept, and a carriage return stays in its line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace testing_support
