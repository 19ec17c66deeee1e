// Fuzz target: any bytes as the station's command line, its words cut at byte 0. The
// options are read or refused with a one-line reason quoting nothing raw; what is read
// lies in each option's range.
#include <cstdlib>
#include <string>
#include <vector>

#include "require.h"
#include "shell/options.h"

using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back().push_back(static_cast<char>(data[i]));
  }
  if (size == 0) args.clear();
  std::string error;
  auto o = vfs::parse_options(args, {"headless", "sdl", "tty"}, error);
  if (!o) {
    require(!error.empty() && error.size() < 300);
    for (char c : error) require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    return 0;
  }
  const auto& fo = o->frontend_options;
  require(fo.epoch >= 0 && fo.epoch <= 4354819199);
  require(fo.max_time > 0 && fo.max_time <= 1e9);
  require(fo.scale >= 0 && fo.scale <= 16);
  for (const auto& [letter, path] : o->drives) require(std::isalpha(static_cast<unsigned char>(letter)) != 0);
  return 0;
}
