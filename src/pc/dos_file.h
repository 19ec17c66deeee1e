// An open DOS file, for reading. Text mode turns CR LF into LF and ends the file at the
// first 0x1A byte (the DOS end-of-file mark); binary mode passes every byte unchanged.
// The file is read in blocks, so that skipping over what a reader cannot use costs a
// scan of memory, not a call per character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace pc {

class DosFile {
 public:
  enum class Mode { read_text, read_binary };

  DosFile(int fd, Mode mode) : fd_(fd), mode_(mode) {}
  // Text held in memory, read as a file of these bytes (a built-in stand-in for a
  // station file that is missing).
  DosFile(std::string_view bytes, Mode mode);
  ~DosFile();
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  // One character, or -1 at the end of the file.
  int getc();
  // Puts one character back (one level, as the C library guarantees).
  void ungetc(int c);
  // Reads characters up to and including the first that is `a` or `b` and returns it;
  // -1 at the end. The same as calling getc until then; neither may be '\r'. Holes of a
  // sparse file are jumped over, not read, while neither is 0.
  int skip_until(char a, char b);
  int skip_until(char a) { return skip_until(a, a); }
  // Up to n bytes; returns the number read.
  std::size_t read(void* buffer, std::size_t n);
  // Closes; false when the close failed.
  bool close();

 private:
  static constexpr std::size_t kMinBlock = 4 * 1024;
  static constexpr std::size_t kMaxBlock = 1024 * 1024;
  bool fill();
  int raw_getc();
  // After a block without a wanted byte: moves the file to its next data; false when
  // only a hole is left.
  bool skip_hole();

  int fd_;
  Mode mode_;
  std::vector<unsigned char> block_;
  std::size_t at_ = 0;
  std::size_t filled_ = 0;
  int pushed_ = -2;  // -2: nothing pushed back
  bool ended_ = false;
};

using DosFilePtr = std::unique_ptr<DosFile>;

}  // namespace pc
