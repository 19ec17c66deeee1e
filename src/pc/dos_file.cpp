#include "pc/dos_file.h"

#include <unistd.h>

namespace pc {

DosFile::~DosFile() {
  if (file_) std::fclose(file_);
}

int DosFile::raw_getc() {
  if (ended_) return -1;
  int c = std::fgetc(file_);
  if (c == EOF) {
    ended_ = true;
    return -1;
  }
  return c;
}

int DosFile::getc() {
  if (pushed_ != -2) {
    int c = pushed_;
    pushed_ = -2;
    return c;
  }
  if (mode_ != Mode::read_text) return raw_getc();
  int c = raw_getc();
  if (c == 0x1A) {
    ended_ = true;
    return -1;
  }
  if (c == '\r') {
    int next = raw_getc();
    if (next == '\n') return '\n';
    if (next != -1) std::ungetc(next, file_);
  }
  return c;
}

void DosFile::ungetc(int c) {
  if (c >= 0) pushed_ = c & 0xFF;
}

std::size_t DosFile::read(void* buffer, std::size_t n) {
  auto* out = static_cast<unsigned char*>(buffer);
  std::size_t got = 0;
  while (got < n) {
    int c = getc();
    if (c < 0) break;
    out[got++] = static_cast<unsigned char>(c);
  }
  return got;
}

std::size_t DosFile::write(const void* buffer, std::size_t n) {
  if (mode_ != Mode::write_binary || !file_) return 0;
  return std::fwrite(buffer, 1, n, file_);
}

bool DosFile::close() {
  if (!file_) return false;
  bool ok = true;
  // A record must be on the disk when the station says it was written.
  if (mode_ == Mode::write_binary) ok = std::fflush(file_) == 0 && !std::ferror(file_) && ::fsync(fileno(file_)) == 0;
  ok = (std::fclose(file_) == 0) && ok;
  file_ = nullptr;
  return ok;
}

}  // namespace pc
