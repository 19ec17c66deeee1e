// An open DOS file. Text mode turns CR LF into LF and ends the file at the first 0x1A
// byte (the DOS end-of-file mark); binary mode passes every byte unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace pc {

class DosFile {
 public:
  enum class Mode { read_text, read_binary, write_binary };

  DosFile(std::FILE* f, Mode mode) : file_(f), mode_(mode) {}
  ~DosFile();
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  // One character, or -1 at the end of the file.
  int getc();
  // Puts one character back (one level, as the C library guarantees).
  void ungetc(int c);
  // Up to n bytes; returns the number read.
  std::size_t read(void* buffer, std::size_t n);
  // Returns the number written.
  std::size_t write(const void* buffer, std::size_t n);
  // Flushes and closes; false when any write or the close failed.
  bool close();

 private:
  int raw_getc();

  std::FILE* file_;
  Mode mode_;
  int pushed_ = -2;  // -2: nothing pushed back
  bool ended_ = false;
};

using DosFilePtr = std::unique_ptr<DosFile>;

}  // namespace pc
