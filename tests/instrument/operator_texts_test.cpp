// The operator's texts: the built-in ones are the shipped files' (so a station without
// the files looks the same), and the menu text reads into one screen with the console's
// key labels.
#include "instrument/operator_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/files.h"
#include "ui/menu_file.h"

namespace {

std::string without_carriage_returns(std::string text) {
  std::erase(text, '\r');
  return text;
}

TEST(OperatorTexts, TheBuiltInTextsAreTheShippedFiles) {
  const std::filesystem::path station = std::filesystem::path(VFS_SOURCE_DIR) / "station";
  EXPECT_EQ(without_carriage_returns(testing_support::read_bytes(station / vfs::kOperatorHelpFile)),
            vfs::built_in_operator_help());
  EXPECT_EQ(without_carriage_returns(testing_support::read_bytes(station / vfs::kOperatorMenuFile)),
            vfs::built_in_operator_menu());
}

TEST(OperatorTexts, TheBuiltInMenuIsOneScreen) {
  const std::string text = vfs::built_in_operator_menu();
  pc::DosFile file(text, pc::DosFile::Mode::read_text);
  vfs::MenuModel model{};
  vfs::read_menu_file(file, model);
  EXPECT_EQ(model[0], 1);
}

}  // namespace
