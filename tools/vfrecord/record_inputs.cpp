/*
 * Expands command arguments into the paths of record files. Directories give their record-named
 * regular files in sorted order, other existing paths are taken as named, and the first path that
 * does not exist stops the expansion with an error.
 */
#include "record_inputs.h"

#include <algorithm>

namespace vfrecord {

namespace fs = std::filesystem;

bool is_record_name(const fs::path& file) {
  const std::string ext = file.extension().string();
  // The extension includes its dot, so ".OP1" and ".op7" have size 4, while ".OP" and ".OP12" do
  // not.
  return ext.size() == 4 && (ext[1] == 'O' || ext[1] == 'o') && (ext[2] == 'P' || ext[2] == 'p');
}

std::optional<std::vector<fs::path>> record_inputs(const std::vector<std::string>& args, std::string& error) {
  std::vector<fs::path> files;
  for (const std::string& arg : args) {
    std::error_code ec;
    if (fs::is_directory(arg, ec)) {
      std::vector<fs::path> found;
      // The walk stops at the first error code and keeps what it found so far.
      for (auto it = fs::recursive_directory_iterator(arg, ec); !ec && it != fs::recursive_directory_iterator();
           it.increment(ec)) {
        if (it->is_regular_file(ec) && is_record_name(it->path())) found.push_back(it->path());
      }
      std::sort(found.begin(), found.end());
      files.insert(files.end(), found.begin(), found.end());
    } else if (fs::exists(arg, ec)) {
      // A path named directly is taken without the extension check.
      files.emplace_back(arg);
    } else {
      error = arg + ": no such file or directory";
      return std::nullopt;
    }
  }
  return files;
}

}  // namespace vfrecord
