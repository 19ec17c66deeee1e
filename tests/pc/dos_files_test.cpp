#include "pc/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/test_station.h"

namespace {

using testing_support::TempDir;
namespace fs = std::filesystem;

std::vector<std::string> search(pc::DosFiles& dos, const std::string& pattern) {
  std::vector<std::string> names;
  pc::FindData d;
  if (!dos.find_first(pattern, d)) return names;
  do names.push_back(d.name());
  while (dos.find_next(d));
  return names;
}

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
  for (const auto& c : cases)
    EXPECT_EQ(pc::dos_pattern_matches(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

class DosFilesTest : public ::testing::Test {
 protected:
  TempDir dir;
  pc::DosFiles dos{dir.path()};
};

TEST_F(DosFilesTest, SearchFindsValid83FilesSortedAndUpperCase) {
  for (const char* f : {"b.op1", "A.OP4", "c.op", "d.op12", "longername.op4", "x.txt"}) dir.write(f, "x");
  fs::create_directory(dir.path() / "E.OP5");
  EXPECT_EQ(search(dos, "*.op?"), (std::vector<std::string>{"A.OP4", "B.OP1", "C.OP"}));
  EXPECT_EQ(search(dos, "*.OP?"), search(dos, "*.op?"));
  EXPECT_TRUE(search(dos, "*.zzz").empty());
}

TEST_F(DosFilesTest, SearchFillsTheFindRecord) {
  dir.write("data.op4", std::string(108, 'x'));
  pc::FindData d;
  ASSERT_TRUE(dos.find_first("DATA.OP4", d));
  EXPECT_EQ(d.name(), "DATA.OP4");
  EXPECT_EQ(d.size(), 108u);
  EXPECT_EQ(d.attribute() & 0x10, 0);  // not a directory
  EXPECT_EQ(d.bytes[pc::FindData::kNameOffset + 8], 0);
}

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
  dos.map_drive('C', dir.path() / "root");
  dos.map_drive('d', dir.path());
  EXPECT_EQ(dos.resolve("c:\\DV40\\X.OP4"), dir.path() / "root/dv40/x.op4");
  EXPECT_EQ(dos.resolve("\\dv40\\x.op4"), dir.path() / "root/dv40/x.op4");
  EXPECT_EQ(dos.resolve("D:\\ROOT\\DV40\\X.OP4"), dir.path() / "root/dv40/x.op4");
  EXPECT_EQ(search(dos, "C:\\DV40\\*.OP?"), std::vector<std::string>{"X.OP4"});
}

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

TEST_F(DosFilesTest, BinaryModePassesEveryByte) {
  std::string bytes("\r\n\x1A\0z", 5);
  dir.write("r.op4", bytes);
  auto f = dos.open_binary("R.OP4");
  ASSERT_TRUE(f);
  char buf[16];
  EXPECT_EQ(f->read(buf, sizeof buf), 5u);
  EXPECT_EQ(std::string(buf, 5), bytes);
}

TEST_F(DosFilesTest, CreateNewNeverReplacesAnExistingFile) {
  dir.write("OLD.OP4", "keep");
  EXPECT_FALSE(dos.create_new("old.op4"));
  EXPECT_FALSE(dos.create_new("nofolder\\new.op4"));
  auto f = dos.create_new("new.op4");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->write("abc", 3), 3u);
  EXPECT_TRUE(f->close());
  std::ifstream in(dir.path() / "new.op4");
  std::string s;
  in >> s;
  EXPECT_EQ(s, "abc");
}

TEST_F(DosFilesTest, DirectoriesAreNotOpenedAsFiles) {
  fs::create_directory(dir.path() / "GROUP");
  EXPECT_FALSE(dos.open_text("group"));
  EXPECT_FALSE(dos.open_binary("group\\"));
}

}  // namespace
