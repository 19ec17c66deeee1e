// Turns the bytes a terminal sends into PC key codes: escape sequences of the cursor
// and function keys become extended keys, UTF-8 letters become code page 866 bytes,
// Enter, Backspace and control keys their PC codes. A lone Esc is only known as such
// when no further byte follows it in time; the caller says when that time is up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/keyboard.h"

namespace frontends {

class KeyDecoder {
 public:
  // Feeds bytes; returns the keys that are complete.
  std::vector<pc::PcKey> feed(std::string_view bytes);
  // No more bytes came in time: a pending lone Esc (or a broken sequence) is given out.
  std::vector<pc::PcKey> flush();
  bool pending() const { return !buffer_.empty(); }

 private:
  // Decodes from the front of buffer_; false when more bytes are needed.
  bool decode_one(std::vector<pc::PcKey>& out, bool final);

  std::string buffer_;
};

}  // namespace frontends
