/*
 * Checks the mapping between single CP866 bytes and Unicode code points: sample bytes against the
 * glyphs the screen draws, a round trip for each byte from 0x20 to 0xFF except 0x7F, and
 * conversion of whole byte strings to UTF-8 with decoding of single UTF-8 characters.
 */
#include "pc/cp866.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp866, BytesShowAsTheScreenDrawsThem) {
  struct Case {
    uint8_t byte;
    char32_t unicode;
  };
  const Case
      cases[] = {{0x00, U' '}, {0x01, U'☺'}, {0x10, U'►'}, {0x7F, U'⌂'}, {'A', U'A'},  {0x80, U'А'},
                 {0xAF, U'п'}, {0xE4, U'ф'}, {0xEF, U'я'}, {0xF0, U'Ё'}, {0xB3, U'│'}, {0xC9, U'╔'},
                 {0xDB, U'█'}, {0xFC, U'№'}, {0xFD, U'²'}};  // the station's unit labels need the superscript two
  for (const auto& c : cases) EXPECT_EQ(pc::cp866_to_unicode(c.byte), c.unicode) << int(c.byte);
}

TEST(Cp866, EveryPrintableByteRoundTrips) {
  for (int b = 0x20; b <= 0xFF; ++b) {
    if (b == 0x7F) continue;
    auto back = pc::unicode_to_cp866(pc::cp866_to_unicode(static_cast<uint8_t>(b)));
    ASSERT_TRUE(back) << b;
    EXPECT_EQ(*back, b);
  }
  // A code point that has no CP866 byte gives an empty result, not a substitute byte.
  EXPECT_FALSE(pc::unicode_to_cp866(U'€'));
}

TEST(Cp866, Utf8OfABytesString) {
  EXPECT_EQ(pc::cp866_to_utf8("cd/m\xFD \x92\xA5\xE1\xE2"), "cd/m² Тест");
  std::size_t len = 0;
  EXPECT_EQ(pc::decode_utf8("ф", len), U'ф');
  EXPECT_EQ(len, 2u);
  // A lone lead byte of a two-byte UTF-8 sequence is incomplete, so decoding fails.
  EXPECT_FALSE(pc::decode_utf8("\xD1", len));
}

}  // namespace
