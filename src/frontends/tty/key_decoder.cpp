/*
 * Decodes terminal input held in buffer_. feed appends bytes and flush forces out whatever is
 * pending; both call decode_one until the buffer empties or it asks for more. decode_one takes one
 * key, escape sequence or UTF-8 character off the front. On a final call, a lone or unfinished Esc
 * is given out as key 27 instead of waiting. Sequence keys become extended (true) entries, other
 * bytes plain codes.
 */
#include "frontends/tty/key_decoder.h"

#include <map>

#include "pc/cp866.h"
#include "pc/keyboard.h"

namespace frontends {

namespace {

using namespace pc::scan;

// CSI sequences ("\x1b[" + body) and SS3 sequences ("\x1bO" + letter).
const std::map<std::string, uint8_t>& csi_keys() {
  // Bodies leave out the leading Esc and '['. Several terminals' codes for one key map to the same
  // scan code, and the "[A"-style bodies come from sequences with a second '['.
  static const std::map<std::string, uint8_t> keys = {
      {"A", Up},   {"B", Down}, {"C", Right}, {"D", Left}, {"H", Home},  {"F", End},   {"1~", Home}, {"7~", Home},
      {"4~", End}, {"8~", End}, {"2~", Ins},  {"3~", Del}, {"5~", PgUp}, {"6~", PgDn}, {"11~", F1},  {"12~", F2},
      {"13~", F3}, {"14~", F4}, {"15~", F5},  {"17~", F6}, {"18~", F7},  {"19~", F8},  {"20~", F9},  {"21~", F10},
      {"[A", F1},  {"[B", F2},  {"[C", F3},   {"[D", F4},  {"[E", F5}};
  return keys;
}

const std::map<char, uint8_t>& ss3_keys() {
  static const std::map<char, uint8_t> keys = {{'P', F1},   {'Q', F2},    {'R', F3},   {'S', F4},   {'A', Up},
                                               {'B', Down}, {'C', Right}, {'D', Left}, {'H', Home}, {'F', End}};
  return keys;
}

}  // namespace

std::vector<pc::PcKey> KeyDecoder::feed(std::string_view bytes) {
  buffer_.append(bytes);
  std::vector<pc::PcKey> out;
  while (!buffer_.empty() && decode_one(out, false)) {
  }
  return out;
}

std::vector<pc::PcKey> KeyDecoder::flush() {
  std::vector<pc::PcKey> out;
  while (!buffer_.empty() && decode_one(out, true)) {
  }
  return out;
}

bool KeyDecoder::decode_one(std::vector<pc::PcKey>& out, bool final) {
  auto b = static_cast<uint8_t>(buffer_[0]);
  if (b == 0x1B) {
    // A lone Esc may start a sequence still arriving, so it waits unless this is a flush.
    if (buffer_.size() == 1) {
      if (!final) return false;
      out.push_back({27, false});
      buffer_.erase(0, 1);
      return true;
    }
    char kind = buffer_[1];
    if (kind == '[') {
      // A CSI sequence ends with a byte from 0x40 to 0x7E ("[[A" style keys one later).
      std::size_t end = 2;
      // In Esc [ [ A, the second '[' lies in 0x40..0x7E and would end the search at once; skipping
      // it lets the letter end the sequence.
      if (buffer_.size() > 2 && buffer_[2] == '[') end = 3;
      while (end < buffer_.size() && !(buffer_[end] >= 0x40 && buffer_[end] <= 0x7E)) ++end;
      if (end >= buffer_.size()) {
        // An unfinished sequence waits for more bytes while fewer than 16 are buffered. Beyond
        // that, or on a flush, the Esc is given out alone and the rest decodes as plain bytes.
        if (!final && buffer_.size() < 16) return false;
        out.push_back({27, false});
        buffer_.erase(0, 1);
        return true;
      }
      // body runs from after '[' through the final byte: for Esc [ 1 5 ~, end is 4 and body is
      // "15~".
      std::string body = buffer_.substr(2, end - 1);
      // Modifiers ("1;5A") do not change which key it is.
      if (auto semi = body.find(';'); semi != std::string::npos) {
        char last = body.back();
        // For "1;5A" only "A" is kept; for "15;2~" the number before ';' is kept with '~', giving
        // "15~".
        body = last == '~' ? body.substr(0, semi) + "~" : std::string(1, last);
      }
      auto it = csi_keys().find(body);
      // An unknown sequence is consumed whole and produces no key.
      if (it != csi_keys().end()) out.push_back({it->second, true});
      buffer_.erase(0, end + 1);
      return true;
    }
    if (kind == 'O') {
      if (buffer_.size() < 3) {
        if (!final) return false;
        out.push_back({27, false});
        buffer_.erase(0, 1);
        return true;
      }
      auto it = ss3_keys().find(buffer_[2]);
      if (it != ss3_keys().end()) out.push_back({it->second, true});
      // An SS3 sequence is always three bytes; an unknown letter is dropped with it.
      buffer_.erase(0, 3);
      return true;
    }
    // Esc followed by another key: the Esc on its own, the key next.
    out.push_back({27, false});
    buffer_.erase(0, 1);
    return true;
  }
  // Both CR and LF give Enter, 13.
  if (b == '\r' || b == '\n') {
    out.push_back({13, false});
    buffer_.erase(0, 1);
    return true;
  }
  // DEL, which terminals send for Backspace, becomes 8.
  if (b == 0x7F) {
    out.push_back({8, false});
    buffer_.erase(0, 1);
    return true;
  }
  if (b < 0x80) {
    out.push_back({b, false});
    buffer_.erase(0, 1);
    return true;
  }
  std::size_t len = 0;
  auto c = pc::decode_utf8(buffer_, len);
  if (!c) {
    // An incomplete character waits for its other bytes; a broken one is dropped.
    int need = (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (!final && need > 0 && buffer_.size() < static_cast<std::size_t>(need)) return false;
    buffer_.erase(0, 1);
    return true;
  }
  // A character with no code page 866 byte is consumed without giving a key.
  if (auto cp = pc::unicode_to_cp866(*c)) out.push_back({*cp, false});
  buffer_.erase(0, len);
  return true;
}

}  // namespace frontends
