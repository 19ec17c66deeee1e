#include "exam/bounded_read.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace vfs {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::optional<std::string> read_at_most(const std::filesystem::path& file, std::size_t limit) {
  // stdio rather than a stream: a stream's failed read throws from inside the iterator.
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "rbe"));
  if (!f) return std::nullopt;
  std::string bytes;
  char block[65536];
  while (bytes.size() < limit) {
    const std::size_t n = std::fread(block, 1, std::min(sizeof block, limit - bytes.size()), f.get());
    if (n == 0) break;
    bytes.append(block, n);
  }
  if (std::ferror(f.get())) return std::nullopt;
  return bytes;
}

}  // namespace vfs
