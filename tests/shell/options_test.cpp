#include "shell/options.h"

#include <gtest/gtest.h>

namespace {

TEST(Options, HarnessOptionsAreRead) {
  std::string error;
  auto o = vfs::parse_options(
      {"--frontend", "headless", "--dir", "st", "--keys", "-", "--dump", "out", "--clock", "real", "--epoch",
       "1700000000", "--max-time", "90", "--drive", "D=/tmp", "--scale", "2", "--no-aspect"},
      error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->frontend, "headless");
  EXPECT_EQ(o->dir, "st");
  EXPECT_EQ(o->frontend_options.keys_file, "-");
  EXPECT_EQ(o->frontend_options.dump_dir, "out");
  EXPECT_EQ(o->frontend_options.clock, "real");
  EXPECT_EQ(o->frontend_options.epoch, 1700000000);
  EXPECT_DOUBLE_EQ(o->frontend_options.max_time, 90.0);
  ASSERT_EQ(o->drives.size(), 1u);
  EXPECT_EQ(o->drives[0].first, 'D');
  EXPECT_EQ(o->frontend_options.scale, 2);
  EXPECT_FALSE(o->frontend_options.aspect);
}

TEST(Options, BadCommandLinesAreRefusedWithAReason) {
  const std::vector<std::vector<std::string>> bad = {{"--frontend", "x11"},
                                                     {"--clock", "fast"},
                                                     {"--max-time", "-1"},
                                                     {"--epoch", "soon"},
                                                     {"--drive", "D"},
                                                     {"--scale", "0"},
                                                     {"--dir"},
                                                     {"--bogus"},
                                                     {"stray"}};
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(vfs::parse_options(args, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
