#include "read_bytes.h"

#include <cstdio>
#include <memory>

namespace vfrecord {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::optional<std::string> read_bytes(const std::filesystem::path& file) {
  // stdio rather than a stream: a stream's failed read throws from inside the iterator.
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "rbe"));
  if (!f) return std::nullopt;
  std::string bytes;
  char block[65536];
  std::size_t n = 0;
  while ((n = std::fread(block, 1, sizeof block, f.get())) > 0) bytes.append(block, n);
  if (std::ferror(f.get())) return std::nullopt;
  return bytes;
}

}  // namespace vfrecord
