// The title a front end shows: the program's name, and the station's line about a test
// with no control character that could break the terminal's title sequence.
#include "frontends/common/progress_title.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgressTitle, TheNoteFollowsTheProgramsNameWithoutControlCharacters) {
  EXPECT_EQ(frontends::progress_title(""), "vfstation");
  EXPECT_EQ(frontends::progress_title("Trial 5 of 168"), "vfstation - Trial 5 of 168");
  EXPECT_EQ(frontends::progress_title("a\x07"
                                      "b\x1b]0;x\x7f"),
            "vfstation - ab]0;x");
}

TEST(ProgressTitle, TheTerminalGetsItInOneTitleSequence) {
  EXPECT_EQ(frontends::terminal_title_sequence("vfstation - Paused"), "\x1b]2;vfstation - Paused\x07");
  EXPECT_EQ(frontends::terminal_title_sequence("x\x07y\x1bz"), "\x1b]2;xyz\x07");
}

}  // namespace
