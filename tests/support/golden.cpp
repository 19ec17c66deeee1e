/*
 * Compares a picture with a reference PNG in a folder: first the size, then pixel index by pixel
 * index, then palette entry by entry, reporting only the first difference found. A failed
 * comparison writes the picture beside the reference so it can be looked at, and a passing one
 * removes any such file left from a failed run. The screen overload renders a screen view into a
 * picture and then makes the same comparison.
 */
#include "support/golden.h"

#include <filesystem>

#include "frontends/common/png_writer.h"
#include "frontends/common/text_renderer.h"

namespace testing_support {

namespace {

// Writes the picture as an indexed PNG and returns text to append to a failure message, naming the
// file or the write error; the comparison fails either way.
std::string written(const std::filesystem::path& path, const Picture& picture) {
  std::string error;
  if (!frontends::write_indexed_png(path, picture.width, picture.height, picture.indexes, picture.palette, &error))
    return " (could not write it: " + error + ")";
  return " (written to " + path.string() + ")";
}

}  // namespace

::testing::AssertionResult matches_golden(const std::string& name, const Picture& picture) {
  return matches_golden_in(VFS_GOLDEN_DIR, name, picture);
}

::testing::AssertionResult matches_golden_in(const std::filesystem::path& folder, const std::string& name,
                                             const Picture& picture) {
  const int width = picture.width, height = picture.height;
  const std::vector<uint8_t>& indexes = picture.indexes;
  const pc::PaletteColors& palette = picture.palette;
  auto golden_path = [&](const char* suffix) { return folder / (name + suffix); };
  const std::filesystem::path reference = golden_path(".png");
  const std::filesystem::path actual = golden_path(".actual.png");
  if (!std::filesystem::exists(reference)) {
    return ::testing::AssertionFailure() << "no golden picture " << reference.string() << "; review the candidate"
                                         << written(golden_path(".candidate.png"), picture);
  }
  frontends::IndexedPng expected;
  std::string error;
  if (!frontends::read_indexed_png(reference, expected, &error))
    return ::testing::AssertionFailure() << "cannot read the golden picture: " << error;
  if (expected.width != width || expected.height != height) {
    return ::testing::AssertionFailure() << name << ": size " << width << " x " << height << ", golden "
                                         << expected.width << " x " << expected.height << written(actual, picture);
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Row-major offset, computed in size_t so width times height cannot overflow int; the size
      // check above makes it valid for the reference too.
      const std::size_t at =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
      if (indexes[at] != expected.indexes[at]) {
        return ::testing::AssertionFailure()
               << name << ": first difference at pixel (" << x << ", " << y << "): expected index "
               << int{expected.indexes[at]} << ", actual " << int{indexes[at]} << written(actual, picture);
      }
    }
  }
  for (std::size_t i = 0; i < palette.size(); ++i) {
    // Each byte of the actual entry keeps only its low six bits before comparing, e.g. 0x7F3F15
    // compares as 0x3F3F15; the reference entry is taken as it is.
    if ((palette[i] & 0x3F3F3F) != expected.palette[i]) {
      return ::testing::AssertionFailure() << name << ": palette entry " << i << " is " << palette[i] << ", golden "
                                           << expected.palette[i] << written(actual, picture);
    }
  }
  // Reached only on a full match; remove returns false when the file is absent.
  std::filesystem::remove(actual);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult matches_golden(const std::string& name, const pc::ScreenView& screen) {
  frontends::IndexedPicture rendered;
  frontends::render_screen(screen, true, rendered);
  Picture picture;
  picture.mode = screen.mode;
  picture.width = rendered.width;
  picture.height = rendered.height;
  picture.indexes = rendered.pixels;
  picture.palette = screen.palette;
  return matches_golden(name, picture);
}

}  // namespace testing_support
