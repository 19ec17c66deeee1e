// Draws the results view of a record file as the station shows it when it reads the
// record by name from its directory: the station's configuration (fonts, palettes,
// luminance table, parameters) from `station`, or else from the record's directory, or
// else from its parent when only that holds the fonts (a diagnosis group's folder); the
// description from the record directory's diagnost.ini, read as the station reads it
// there (its own start-up file, or a group's lines).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pc/palette.h"
#include "results/show_results.h"

namespace vfrecord {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> indexes;  // width x height palette indexes
  pc::PaletteColors palette{};
};

struct RenderRequest {
  std::filesystem::path record;
  std::optional<std::filesystem::path> station;
  vfs::ResultsViewOverride view;
};

// The directory whose configuration the picture uses (the rule above).
std::filesystem::path configuration_directory(const RenderRequest& request);

// Nothing, with a one-line reason in error, when the record cannot be drawn.
std::optional<Picture> render_record(const RenderRequest& request, std::string& error);

}  // namespace vfrecord
