/*
 * These tests read successive tokens from a DosFile opened as text. Each call to scan_int16,
 * scan_float or read_line continues where the last one stopped. The scanners report ok, no_match
 * or end_of_file.
 */
#include "pc/text_scan.h"

#include <gtest/gtest.h>

#include "pc/dos_files.h"
#include "support/test_station.h"

namespace {

using testing_support::TempDir;

// Writes the content to f.txt and opens that file in text mode through DosFiles.
pc::DosFilePtr text_file(TempDir& dir, const std::string& content) {
  dir.write("f.txt", content);
  return pc::DosFiles(dir.path()).open_text("f.txt");
}

TEST(TextScan, IntegersSkipWhiteSpaceAndStopAtTheFirstOtherCharacter) {
  TempDir dir;
  auto f = text_file(dir, "  12\n-7,\t+3 x 70000");
  int16_t v = 0;
  EXPECT_EQ(pc::scan_int16(*f, v), pc::Scan::ok);
  EXPECT_EQ(v, 12);
  EXPECT_EQ(pc::scan_int16(*f, v), pc::Scan::ok);
  EXPECT_EQ(v, -7);
  EXPECT_EQ(f->getc(), ',');  // left unread by the number
  EXPECT_EQ(pc::scan_int16(*f, v), pc::Scan::ok);
  EXPECT_EQ(v, 3);
  EXPECT_EQ(pc::scan_int16(*f, v), pc::Scan::no_match);
  EXPECT_EQ(f->getc(), 'x');  // a token that is not a number is not consumed
  EXPECT_EQ(pc::scan_int16(*f, v), pc::Scan::ok);
  // Only the low 16 bits are kept: 70000 - 65536 = 4464.
  EXPECT_EQ(v, 4464);  // 70000 wraps to 16 bits
  EXPECT_EQ(pc::scan_int16(*f, v), pc::Scan::end_of_file);
}

TEST(TextScan, FloatsInTheUsualForms) {
  TempDir dir;
  auto f = text_file(dir, "0.2 -3 .5 1e2 2.5E-1 7.");
  const float want[] = {0.2f, -3.0f, 0.5f, 100.0f, 0.25f, 7.0f};
  for (float w : want) {
    float v = 0;
    ASSERT_EQ(pc::scan_float(*f, v), pc::Scan::ok);
    EXPECT_FLOAT_EQ(v, w);
  }
  float v = 0;
  EXPECT_EQ(pc::scan_float(*f, v), pc::Scan::end_of_file);
}

TEST(TextScan, ReadLineKeepsTheLineFeedAndCutsLongLines) {
  TempDir dir;
  auto f = text_file(dir, "abc\r\ndefghij\nlast");
  // In text mode the "\r\n" comes back as a single "\n".
  EXPECT_EQ(pc::read_line(*f, 10), "abc\n");
  // A limit of 5 returns at most 4 characters; the rest of the line comes with the next call.
  EXPECT_EQ(pc::read_line(*f, 5), "defg");
  EXPECT_EQ(pc::read_line(*f, 10), "hij\n");
  EXPECT_EQ(pc::read_line(*f, 10), "last");
  // Once the file is used up, read_line gives nothing.
  EXPECT_FALSE(pc::read_line(*f, 10));
}

}  // namespace
