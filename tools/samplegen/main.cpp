// samplegen OUTPUT_DIR: writes the station's sample records, "dia_menu.ini" and the
// description files of the diagnosis groups into OUTPUT_DIR (normally station/).
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "sample_set.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  for (const auto& [relative, bytes] : samplegen::generate_sample_files()) {
    const std::filesystem::path path = out / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) {
      std::fprintf(stderr, "samplegen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
