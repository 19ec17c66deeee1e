// A headless front end on the real clock whose key script times out the next `waits`
// key waits: the benchmarks measure how late such time-outs end.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "frontends/headless/headless_frontend.h"

namespace bench {

inline std::unique_ptr<frontends::Frontend> headless_with_timeouts(int waits, std::string& error) {
  frontends::FrontendOptions options;
  options.clock = "real";
  std::string script;
  for (int i = 0; i < waits; ++i) script += "timeout\n";
  char path[] = "/tmp/vfs-bench-keys-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    error = "cannot make the key script";
    return nullptr;
  }
  const bool written = write(fd, script.data(), script.size()) == static_cast<ssize_t>(script.size());
  close(fd);
  options.keys_file = path;
  auto fe = written ? frontends::make_headless_frontend(options, error) : nullptr;
  if (!written) error = "cannot write the key script";
  unlink(path);
  return fe;
}

}  // namespace bench
