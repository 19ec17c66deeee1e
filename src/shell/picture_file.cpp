#include "shell/config_files.h"

namespace vfs {

namespace {
// The loader clears the picture up to position 76, so 76 characters are all it keeps.
constexpr std::size_t kPictureChars = 76;
}  // namespace

void read_picture_file(pc::DosFile& f, FixedText<kFilePictureBytes>& picture) {
  std::array<char, kPictureChars + 1> text{};
  std::size_t read = 0;
  // One character past what is kept is enough to know the last one is not dropped.
  for (int c = f.getc(); c >= 0 && read < text.size(); c = f.getc()) text[read++] = static_cast<char>(c);
  // The file's last character (normally its line end) is dropped.
  std::size_t kept = read == 0 ? 0 : read - 1;
  if (kept > kPictureChars) kept = kPictureChars;
  picture.assign(std::string_view(text.data(), kept));
}

}  // namespace vfs
