// Waits for what a running program writes: a condition on files under a folder is looked
// at again each time something in that folder or a subfolder is created, written or
// moved (inotify), and otherwise the test blocks.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

namespace testing_support {

// True once `holds` does; it is asked at once and after each change under `folder` (an
// existing folder; subfolders made later are watched as they appear). False when it
// still does not hold when `patience` has passed.
bool wait_for_files(const std::filesystem::path& folder, const std::function<bool()>& holds,
                    std::chrono::milliseconds patience);

}  // namespace testing_support
