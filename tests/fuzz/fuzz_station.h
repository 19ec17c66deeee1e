// A station for the fuzz targets: a front end on a virtual clock that never waits and
// times every key wait out, in a scratch directory that lives for the whole run. A
// screen that waits on for a key after every time-out (as results browsing does) is
// stopped after many waits, as a wait without time-out is.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "frontends/common/quiet_host.h"
#include "pc/host.h"
#include "pc/pc.h"
#include "station.h"

namespace fuzzing {

inline std::filesystem::path scratch_path() {
  return std::filesystem::temp_directory_path() / ("vfs-fuzz-ui-" + std::to_string(::getpid()));
}

// Created on first use and removed when the run ends.
inline const std::filesystem::path& scratch_directory() {
  static const std::filesystem::path dir = [] {
    auto p = scratch_path();
    std::filesystem::create_directories(p);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(scratch_path(), ec);
    });
    return p;
  }();
  return dir;
}

inline void write_file(const std::string& name, const uint8_t* data, std::size_t size) {
  auto path = scratch_directory() / name;
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

struct FuzzStation {
  // A group whose description file names itself as a record keeps browsing on
  // time-outs; the limit ends such a run.
  frontends::QuietHost frontend{3, 1000};
  pc::Pc pc{frontend, scratch_directory()};
  vfs::Station station{pc};
};

}  // namespace fuzzing
