#include "pc/dos_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pc {

namespace {
constexpr unsigned char kEndMark = 0x1A;
}  // namespace

DosFile::DosFile(std::string_view bytes, Mode mode)
    : fd_(-1), mode_(mode), block_(bytes.begin(), bytes.end()), filled_(bytes.size()) {}

DosFile::~DosFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool DosFile::fill() {
  if (ended_ || fd_ < 0) return false;
  if (block_.empty()) {
    // Blocks as large as the file up to 1 MiB: a small file takes little memory, a big
    // one few system calls.
    struct stat st {};
    std::size_t size = ::fstat(fd_, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    block_.resize(std::clamp(size, kMinBlock, kMaxBlock));
  }
  for (;;) {
    ssize_t n = ::read(fd_, block_.data(), block_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ended_ = true;
      return false;
    }
    at_ = 0;
    filled_ = static_cast<std::size_t>(n);
    return true;
  }
}

bool DosFile::skip_hole() {
  const off_t at = ::lseek(fd_, 0, SEEK_CUR);
  if (at < 0) return true;
  const off_t data = ::lseek(fd_, at, SEEK_DATA);
  if (data >= 0) return true;
  if (errno == ENXIO) {  // nothing but a hole up to the end
    ended_ = true;
    return false;
  }
  ::lseek(fd_, at, SEEK_SET);  // no hole information here: read on
  return true;
}

int DosFile::raw_getc() {
  if (at_ == filled_ && !fill()) return -1;
  return block_[at_++];
}

int DosFile::getc() {
  if (pushed_ != -2) {
    int c = pushed_;
    pushed_ = -2;
    return c;
  }
  if (mode_ != Mode::read_text) return raw_getc();
  int c = raw_getc();
  if (c == kEndMark) {
    ended_ = true;
    at_ = filled_;
    return -1;
  }
  if (c == '\r') {
    int next = raw_getc();
    if (next == '\n') return '\n';
    if (next != -1) --at_;  // the byte just taken is still in the block
  }
  return c;
}

void DosFile::ungetc(int c) {
  if (c >= 0) pushed_ = c & 0xFF;
}

int DosFile::skip_until(char a, char b) {
  if (pushed_ != -2) {
    int c = pushed_;
    pushed_ = -2;
    if (c == static_cast<unsigned char>(a) || c == static_cast<unsigned char>(b)) return c;
  }
  const bool text = mode_ == Mode::read_text;
  for (;;) {
    if (at_ == filled_ && !fill()) return -1;
    const unsigned char* from = block_.data() + at_;
    std::size_t n = filled_ - at_;
    // The earliest of the wanted bytes and, in text mode, the end mark.
    std::size_t hit = n;
    for (int wanted : {static_cast<unsigned char>(a), static_cast<unsigned char>(b),
                       text ? kEndMark : static_cast<unsigned char>(a)})
      if (const void* p = std::memchr(from, wanted, hit))
        hit = static_cast<std::size_t>(static_cast<const unsigned char*>(p) - from);
    if (hit == n) {
      at_ = filled_;
      // A hole of a sparse file reads as zeros, none of them wanted: the search goes on
      // where the file holds data again.
      if (a != 0 && b != 0 && !skip_hole()) return -1;
      continue;
    }
    at_ += hit + 1;
    if (text && from[hit] == kEndMark) {
      ended_ = true;
      at_ = filled_;
      return -1;
    }
    return from[hit];
  }
}

std::size_t DosFile::read(void* buffer, std::size_t n) {
  auto* out = static_cast<unsigned char*>(buffer);
  std::size_t got = 0;
  if (mode_ == Mode::read_binary) {
    if (n > 0 && pushed_ != -2) {
      out[got++] = static_cast<unsigned char>(pushed_);
      pushed_ = -2;
    }
    while (got < n && (at_ < filled_ || fill())) {
      std::size_t take = std::min(n - got, filled_ - at_);
      std::memcpy(out + got, block_.data() + at_, take);
      at_ += take;
      got += take;
    }
    return got;
  }
  while (got < n) {
    int c = getc();
    if (c < 0) break;
    out[got++] = static_cast<unsigned char>(c);
  }
  return got;
}

bool DosFile::close() {
  if (fd_ < 0) return false;
  bool ok = ::close(fd_) == 0;
  fd_ = -1;
  return ok;
}

}  // namespace pc
