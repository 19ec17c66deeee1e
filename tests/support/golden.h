// Golden pictures: a picture compared with a reviewed reference, tests/golden/NAME.png,
// palette index by palette index. A missing reference writes NAME.candidate.png there (to
// be reviewed by eye and renamed); a mismatch writes NAME.actual.png beside the
// reference. Both fail the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pc/host.h"
#include "support/picture.h"

namespace testing_support {

::testing::AssertionResult matches_golden(const std::string& name, const Picture& picture);
// The visible screen as the front ends show it (text pages rendered with the PC font).
::testing::AssertionResult matches_golden(const std::string& name, const pc::ScreenView& screen);
// The same with the references in another folder.
::testing::AssertionResult matches_golden_in(const std::filesystem::path& folder, const std::string& name,
                                             const Picture& picture);

}  // namespace testing_support
