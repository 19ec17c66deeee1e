/*
 * Tests the DOS file layer, which maps DOS paths, drive letters and 8.3 wildcard patterns onto
 * host folders. Each fixture test builds a DosFiles over a fresh temporary folder. A search starts
 * with find_first and then calls find_next on the same FindData record until it returns false; the
 * search helper collects the names this way. Other tests cover case-insensitive path resolution,
 * drive mapping and where ".." stops, text-mode reading with CR LF folding, the end mark and
 * skip_until, binary reads, and write_new, which only creates files that do not exist yet.
 */
#include "pc/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "support/test_station.h"

namespace {

using testing_support::TempDir;
namespace fs = std::filesystem;

// Names come back in the order the search yields them, and the vector is empty when find_first
// matches nothing, so callers can compare against a literal list.
std::vector<std::string> search(pc::DosFiles& dos, const std::string& pattern) {
  std::vector<std::string> names;
  pc::FindData d;
  if (!dos.find_first(pattern, d)) return names;
  do names.push_back(d.name());
  while (dos.find_next(d));
  return names;
}

// Matching ignores case. A "?" may stand for the padding after a name, so "ab?" matches "AB", but
// the later characters never shift left, so "a?c" does not match "AC".
TEST(DosPattern, WidensNameAndExtensionAsDosDoes) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*.op?", "A.OP4", true},
      {"*.op?", "c.op", true},  // "?" matches the padding
      {"*.op?", "d.op12", false},
      {"*.op?", "longername.op4", false},  // not 8.3 names
      {"*.op?", "LONGNAME.OP4", true},     // eight characters still fit
      {"EL1D????.OP4", "el1d0209.op4", true},
      {"el*.*", "EL1D0209.OP4", true},
      {"*", "README", true},
      {"*", "A.TXT", false},  // no extension in the pattern
      {"*.*", "A", true},
      {"a?c", "ABC", true},
      {"ab?", "AB", true},
      {"a?c", "AC", false},
      {"abc", "abd", false},
      {"*.fon", ".FON", false},       // dot files are no 8.3 names
      {"a*b.txt", "AXXB.TXT", true},  // "*" ends the name part: the "b" is ignored
  };
  // The pattern and the name go into the failure message, so a failing case can be found in the
  // table.
  for (const auto& c : cases)
    EXPECT_EQ(pc::dos_pattern_matches(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

// dir is declared before dos, so the folder exists when dos is built from its path; every test
// starts from an empty folder.
class DosFilesTest : public ::testing::Test {
 protected:
  TempDir dir;
  pc::DosFiles dos{dir.path()};
};

TEST_F(DosFilesTest, SearchFindsValid83FilesSortedAndUpperCase) {
  // d.op12 and longername.op4 are not 8.3 names, and x.txt fails the pattern. E.OP5 below would
  // match, but it is a directory and is left out. The results are upper-cased and sorted, so b.op1
  // comes back as B.OP1 after A.OP4.
  for (const char* f : {"b.op1", "A.OP4", "c.op", "d.op12", "longername.op4", "x.txt"}) dir.write(f, "x");
  fs::create_directory(dir.path() / "E.OP5");
  EXPECT_EQ(search(dos, "*.op?"), (std::vector<std::string>{"A.OP4", "B.OP1", "C.OP"}));
  // Upper or lower case in the pattern does not change the result.
  EXPECT_EQ(search(dos, "*.OP?"), search(dos, "*.op?"));
  EXPECT_TRUE(search(dos, "*.zzz").empty());
}

TEST_F(DosFilesTest, LongSearchesKeepTheOrderAcrossWindowsAndInterleave) {
  // More files than several windows hold, created out of order, names differing only by
  // case (host spelling breaks the tie), and files the pattern leaves out.
  std::vector<std::string> expected;
  for (int i = 0; i < 700; ++i) {
    char name[16];
    // 337 and 700 share no factor, so (i * 337) % 700 visits each of 0..699 exactly once, out of
    // order: i = 1 gives F0337.OP4 and i = 2 gives F0674.OP4.
    std::snprintf(name, sizeof name, "F%04d.OP4", (i * 337) % 700);
    dir.write(name, "x");
    expected.push_back(name);
  }
  // f0005.op4 upper-cases to the same name as F0005.OP4, so that name is expected twice. F0005.TXT
  // fails the extension, and F0700.OP4 is a directory.
  dir.write("f0005.op4", "x");
  dir.write("F0005.TXT", "x");
  fs::create_directory(dir.path() / "F0700.OP4");
  expected.push_back("F0005.OP4");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(search(dos, "f*.op4"), expected);

  // Two searches stepped in turn, and one going back to an earlier find record.
  pc::FindData a, b, kept;
  // Each FindData record keeps its own place, so stepping a does not move b.
  ASSERT_TRUE(dos.find_first("*.OP4", a));
  ASSERT_TRUE(dos.find_first("F00??.OP4", b));
  std::vector<std::string> from_a{a.name()}, from_b{b.name()};
  for (int i = 0; i < 400; ++i) {
    // After 200 steps a holds expected[200]; the copy must resume at expected[201], however far a
    // has gone since.
    if (i == 200) kept = a;
    if (dos.find_next(a)) from_a.push_back(a.name());
    if (dos.find_next(b)) from_b.push_back(b.name());
  }
  EXPECT_EQ(from_a, std::vector<std::string>(expected.begin(), expected.begin() + 401));
  EXPECT_EQ(from_b, std::vector<std::string>(expected.begin(), expected.begin() + 101));
  ASSERT_TRUE(dos.find_next(kept));
  EXPECT_EQ(kept.name(), expected[201]);

  // A search started part-way gives what the steps from the start would give there.
  EXPECT_EQ(dos.count_matches("f*.op4"), expected.size());
  pc::FindData c;
  // count_matches counts the same 701 names the stepped search gives, duplicates included.
  // find_from takes a zero-based index into that order, and find_next continues from the record it
  // fills.
  ASSERT_TRUE(dos.find_from("f*.op4", 650, c));
  EXPECT_EQ(c.name(), expected[650]);
  ASSERT_TRUE(dos.find_next(c));
  EXPECT_EQ(c.name(), expected[651]);
  // An index equal to the count lies past the end, so the search fails.
  EXPECT_FALSE(dos.find_from("f*.op4", static_cast<uint32_t>(expected.size()), c));
}

TEST_F(DosFilesTest, SearchFillsTheFindRecord) {
  dir.write("data.op4", std::string(108, 'x'));
  pc::FindData d;
  ASSERT_TRUE(dos.find_first("DATA.OP4", d));
  EXPECT_EQ(d.name(), "DATA.OP4");
  EXPECT_EQ(d.size(), 108u);
  // Bit 0x10 of the DOS attribute byte is the directory flag.
  EXPECT_EQ(d.attribute() & 0x10, 0);  // not a directory
  // The name field is terminated by a NUL: DATA.OP4 has eight characters, so byte 8 of the field
  // must be 0.
  EXPECT_EQ(d.bytes[pc::FindData::kNameOffset + 8], 0);
}

// Each component matches a host entry regardless of case, with "\" or "/" as separator, and the
// result keeps the host's spelling. A missing component or an empty path gives no path.
TEST_F(DosFilesTest, PathsResolveCaseInsensitivelyThroughFolders) {
  dir.write("Groups/Glauc/DIAGNOST.INI", "x");
  EXPECT_EQ(dos.resolve("GROUPS\\GLAUC\\diagnost.ini"), dir.path() / "Groups/Glauc/DIAGNOST.INI");
  EXPECT_EQ(dos.resolve("groups/glauc/Diagnost.Ini"), dir.path() / "Groups/Glauc/DIAGNOST.INI");
  EXPECT_EQ(search(dos, "groups\\glauc\\*.ini"), std::vector<std::string>{"DIAGNOST.INI"});
  EXPECT_FALSE(dos.resolve("groups\\missing\\diagnost.ini"));
  EXPECT_FALSE(dos.resolve(""));
}

TEST_F(DosFilesTest, DrivesAndRootedPathsMapToHostFolders) {
  dir.write("root/dv40/x.op4", "x");
  // Drive letters are accepted in either case. The rooted path without a drive below resolves
  // under the folder mapped to C.
  dos.map_drive('C', dir.path() / "root");
  dos.map_drive('d', dir.path());
  EXPECT_EQ(dos.resolve("c:\\DV40\\X.OP4"), dir.path() / "root/dv40/x.op4");
  EXPECT_EQ(dos.resolve("\\dv40\\x.op4"), dir.path() / "root/dv40/x.op4");
  EXPECT_EQ(dos.resolve("D:\\ROOT\\DV40\\X.OP4"), dir.path() / "root/dv40/x.op4");
  EXPECT_EQ(search(dos, "C:\\DV40\\*.OP?"), std::vector<std::string>{"X.OP4"});
}

// A lone CR passes through, and after the 0x1A end mark getc keeps returning -1, so "after" is
// never read.
TEST_F(DosFilesTest, TextModeTurnsCrLfIntoLfAndStopsAtCtrlZ) {
  dir.write("t.ini", std::string("a\r\nb\rc\r\n\x1A"
                                 "after"));
  auto f = dos.open_text("T.INI");
  ASSERT_TRUE(f);
  std::string got;
  for (int c = f->getc(); c >= 0; c = f->getc()) got.push_back(static_cast<char>(c));
  EXPECT_EQ(got, "a\nb\rc\n");
  EXPECT_EQ(f->getc(), -1);
}

TEST_F(DosFilesTest, SkippingGivesWhatReadingCharacterByCharacterGives) {
  // Several blocks of lines with CR LF, lone CRs, quotes and stars, with the CR LF pairs
  // falling across block boundaries, and an end mark near the end.
  std::string text;
  // Lines have i % 97 characters. Lines with i divisible by 5 end in a lone CR, other lines with i
  // divisible by 7 end in a quoted x and a star, and the rest end in CR LF. The text grows to at
  // least 200000 bytes.
  for (int i = 0; text.size() < 200000; ++i) {
    text.append(static_cast<std::size_t>(i % 97), 'a');
    text += (i % 5 == 0) ? "\r" : (i % 7 == 0) ? "\"x\"*" : "\r\n";
  }
  text +=
      "tail\x1A"
      "after\n";
  // The CR goes to the last byte before offsets 65536 and 131072 and the LF to the first byte
  // after, so each pair straddles a 65536-byte boundary.
  for (std::size_t block_end : {std::size_t{65535}, std::size_t{131071}}) text.replace(block_end, 2, "\r\n");
  dir.write("big.ini", text);
  std::vector<int> chars;
  // The reference stream is read with getc alone; the second stream must agree with it under mixed
  // calls.
  auto reference = dos.open_text("big.ini");
  for (int c = reference->getc(); c >= 0; c = reference->getc()) chars.push_back(c);

  auto f = dos.open_text("big.ini");
  ASSERT_TRUE(f);
  std::size_t at = 0;
  // The model consumes characters up to and including the first that equals a or b and returns it,
  // or -1 at the end, just as skip_until is expected to.
  auto model_skip = [&](char a, char b) {
    while (at < chars.size()) {
      int c = chars[at++];
      if (c == a || c == b) return c;
    }
    return -1;
  };
  // The steps cycle through a skip to LF, a skip to a quote or star, a getc, and a getc that is
  // pushed back, so every call follows every other.
  for (int step = 0; at < chars.size(); ++step) {
    switch (step % 4) {
      case 0: EXPECT_EQ(f->skip_until('\n'), model_skip('\n', '\n')) << step; break;
      case 1: EXPECT_EQ(f->skip_until('"', '*'), model_skip('"', '*')) << step; break;
      case 2: EXPECT_EQ(f->getc(), chars[at++]) << step; break;
      default: {
        int c = f->getc();
        EXPECT_EQ(c, chars[at++]) << step;
        f->ungetc(c);
        --at;
      }
    }
    // The loop stops at the first mismatch, because every later step would also fail from the same
    // cause.
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_EQ(f->skip_until('\n'), -1);
  EXPECT_EQ(f->getc(), -1);
}

TEST_F(DosFilesTest, SkippingJumpsTheHolesOfASparseFileAndFindsWhatLiesBehind) {
  // 64 MiB of hole between two lines, then a hole to the end.
  const auto path = dir.write("sparse.ini", "first");
  {
    std::ofstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    // Writing at offset 64 MiB past the 5-byte file leaves a gap of zero bytes, which the file
    // system may keep as a hole. resize_file then adds another 64 MiB of zeros after the last
    // line.
    out.seekp(64 << 20);
    out << "\nsecond\n";
  }
  std::filesystem::resize_file(path, std::filesystem::file_size(path) + (64 << 20));
  auto f = dos.open_text("sparse.ini");
  ASSERT_TRUE(f);
  // The first LF lies after the gap, so the skip must pass 64 MiB of zero bytes; in this text mode
  // the zeros are not an end mark.
  EXPECT_EQ(f->skip_until('\n'), '\n');
  std::string second;
  for (int c = f->getc(); c != '\n' && c >= 0; c = f->getc()) second.push_back(static_cast<char>(c));
  EXPECT_EQ(second, "second");
  // The trailing 64 MiB holds no LF, so the skip reaches the end and returns -1.
  EXPECT_EQ(f->skip_until('\n'), -1);
  EXPECT_EQ(f->getc(), -1);
  // A NUL searched for is found in the hole itself.
  auto g = dos.open_text("sparse.ini");
  // skip_until consumes the zero it finds and returns it, and the next getc reads the following
  // zero of the gap.
  EXPECT_EQ(g->skip_until('\0'), 0);
  EXPECT_EQ(g->getc(), 0);
}

TEST_F(DosFilesTest, BinaryModePassesEveryByte) {
  // The length 5 is given because the string holds a NUL. read returns the bytes it got, 5, when
  // the buffer is larger than the file.
  std::string bytes("\r\n\x1A\0z", 5);
  dir.write("r.op4", bytes);
  auto f = dos.open_binary("R.OP4");
  ASSERT_TRUE(f);
  char buf[16];
  EXPECT_EQ(f->read(buf, sizeof buf), 5u);
  EXPECT_EQ(std::string(buf, 5), bytes);
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// View of a string's characters as bytes, for write_new.
std::span<const std::byte> bytes_of(std::string_view s) { return std::as_bytes(std::span(s.data(), s.size())); }

TEST_F(DosFilesTest, WriteNewNeverReplacesAnExistingFile) {
  dir.write("OLD.OP4", "keep");
  // An existing file blocks the write even when its name differs in case, and a missing folder
  // fails the write instead of creating it.
  EXPECT_FALSE(dos.write_new("old.op4", bytes_of("new")));
  EXPECT_FALSE(dos.write_new("nofolder\\new.op4", bytes_of("abc")));
  EXPECT_TRUE(dos.write_new("new.op4", bytes_of("abc")));
  EXPECT_EQ(slurp(dir.path() / "OLD.OP4"), "keep");
  EXPECT_EQ(slurp(dir.path() / "new.op4"), "abc");
  // Exactly the two files remain, so no partial or extra file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);  // no temporary
}

// The root of a drive is a floor for "..". C:\..\secret.txt looks for secret.txt inside drive/ and
// fails, because the file lies one level up. D, mapped with a trailing slash, acts as a root just
// the same. Searches and write_new follow the same rule.
TEST_F(DosFilesTest, DotDotAtAMappedDriveRootStaysThere) {
  dir.write("secret.txt", "host");
  dir.write("drive/in.txt", "drive");
  dir.write("drive/sub/x.op4", "x");
  dos.map_drive('C', dir.path() / "drive");
  dos.map_drive('D', dir.path() / "drive/sub/");
  EXPECT_EQ(dos.resolve("\\..\\..\\in.txt"), dir.path() / "drive/in.txt");
  EXPECT_FALSE(dos.resolve("C:\\..\\secret.txt"));
  EXPECT_EQ(dos.resolve("D:\\..\\X.OP4"), dir.path() / "drive/sub/x.op4");
  EXPECT_EQ(dos.resolve("C:\\SUB\\..\\..\\IN.TXT"), dir.path() / "drive/in.txt");
  EXPECT_EQ(search(dos, "\\..\\..\\*.txt"), std::vector<std::string>{"IN.TXT"});
  EXPECT_EQ(search(dos, "D:\\..\\*.*"), std::vector<std::string>{"X.OP4"});
  EXPECT_TRUE(dos.write_new("C:\\..\\..\\out.txt", bytes_of("w")));
  EXPECT_TRUE(fs::exists(dir.path() / "drive/out.txt"));
  EXPECT_FALSE(fs::exists(dir.path() / "out.txt"));
}

TEST_F(DosFilesTest, WithoutDrivesTheHostRootIsTheRoot) {
  // Unmapped drives are the host's "/", so ".." climbs to it and stops there.
  EXPECT_EQ(dos.resolve("\\..\\..\\tmp"), fs::path("/tmp"));
}

// Blanks at the end of each component are dropped before matching, in resolve, open_binary, search
// and write_new alike.
TEST_F(DosFilesTest, TrailingBlanksOfANameAreIgnored) {
  dir.write("Group/AB.OP4", "sample");
  const std::string padded = "AB.OP4      ";  // filled to 12 characters
  EXPECT_EQ(dos.resolve("group\\" + padded), dir.path() / "Group/AB.OP4");
  EXPECT_EQ(dos.resolve("group   \\" + padded), dir.path() / "Group/AB.OP4");
  EXPECT_TRUE(dos.open_binary("group\\" + padded));
  EXPECT_EQ(search(dos, "group\\" + padded), std::vector<std::string>{"AB.OP4"});
  // A padded name without an extension still asks for no extension, so AB.OP4 is not found.
  EXPECT_EQ(search(dos, "group\\AB      "), std::vector<std::string>{});
  EXPECT_TRUE(dos.write_new("group\\CD.OP4   ", bytes_of("x")));
  EXPECT_TRUE(fs::exists(dir.path() / "Group/CD.OP4"));
}

// A path that resolves to a directory fails in both modes, with or without a trailing separator.
TEST_F(DosFilesTest, DirectoriesAreNotOpenedAsFiles) {
  fs::create_directory(dir.path() / "GROUP");
  EXPECT_FALSE(dos.open_text("group"));
  EXPECT_FALSE(dos.open_binary("group\\"));
}

}  // namespace
