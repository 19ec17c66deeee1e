/*
 * Lays out the sample set as a map from relative path to file contents: a group menu, one record
 * file per spec, and one description file per group folder. Every record is simulated from its
 * spec's preset and seed, so the output is the same on every run. Lines end in CRLF.
 */
#include "sample_set.h"

#include <stdexcept>

namespace samplegen {

namespace {

constexpr std::size_t kMaxLineChars = 55;
constexpr const char* kLineEnd = "\r\n";

}  // namespace

// Each group becomes a menu line such as "Glaucoma(GLAUC)"; the folder names match the specs'
// folders.
const std::vector<SampleGroup>& sample_groups() {
  static const std::vector<SampleGroup> groups = {
      {"Normal fields", "NORMAL"},
      {"Glaucoma", "GLAUC"},
      {"Optic neuropathy", "OPTNEUR"},
      {"Hemianopia", "HEMIAN"},
  };
  return groups;
}

const std::vector<SampleSpec>& sample_specs() {
  using F = Finding;
  // Fields in order: folder, file, preset, finding, eye, seed, description. Every preset here
  // needs a set-up in preset_setup, or simulate_record throws.
  static const std::vector<SampleSpec> specs = {
      // The guided flow's samples, in the station directory; their descriptions are the
      // lines of the station directory's own "diagnost.ini".
      {"", "EL1D0209.OP4", 1, F::normal, Eye::right, 20913, "Normal visual field"},
      {"", "SU1S0209.OP4", 6, F::upper_arcuate, Eye::left, 41207, "Superior arcuate loss (glaucoma)"},
      {"", "PN01S310.OP4", 7, F::nasal_step, Eye::left, 7311, "Nasal step"},
      {"", "GT1S0109.OP4", 1, F::general_depression, Eye::left, 52770, "General depression of the field"},
      {"", "LN1D01CC.OP4", 10, F::left_hemianopia, Eye::right, 3345, "Hemianopia: half of the field lost"},
      // Normal fields.
      {"NORMAL", "NR1D0109.OP4", 1, F::normal, Eye::right, 11021, "Normal: luminance thresholds, OD"},
      {"NORMAL", "NR1S0209.OP4", 6, F::normal, Eye::left, 11533, "Normal: reaction times, OS"},
      {"NORMAL", "NR2D0110.OP4", 2, F::normal, Eye::right, 12007, "Normal: thresholds in green, OD"},
      {"NORMAL", "NR1D02CC.OP4", 10, F::normal, Eye::right, 12731, "Normal: reaction time by brightness, OD"},
      // Glaucoma.
      {"GLAUC", "GA1S0109.OP4", 1, F::upper_arcuate, Eye::left, 21101, "Upper arcuate scotoma: thresholds, OS"},
      {"GLAUC", "GA1S0209.OP4", 6, F::upper_arcuate, Eye::left, 21677, "Upper arcuate scotoma: reaction, OS"},
      {"GLAUC", "GN1D0109.OP4", 1, F::nasal_step, Eye::right, 22259, "Nasal step: thresholds, OD"},
      {"GLAUC", "GN1D0210.OP4", 7, F::nasal_step, Eye::right, 22811, "Nasal step: reaction times in green, OD"},
      // Optic neuropathy.
      {"OPTNEUR", "ON1D0109.OP4", 1, F::general_depression, Eye::right, 31019, "General depression: thresholds, OD"},
      {"OPTNEUR", "ON1S0209.OP4", 6, F::general_depression, Eye::left, 31573, "General depression: reaction, OS"},
      {"OPTNEUR", "ON1D02CC.OP4", 10, F::general_depression, Eye::right, 32117, "Slow at every brightness, OD"},
      // Hemianopia.
      {"HEMIAN", "HL1S0209.OP4", 6, F::left_hemianopia, Eye::left, 41011, "Left hemianopia: reaction times, OS"},
      {"HEMIAN", "HR1D0109.OP4", 1, F::right_hemianopia, Eye::right, 41593, "Right hemianopia: thresholds, OD"},
      {"HEMIAN", "HR1D02CC.OP4", 10, F::right_hemianopia, Eye::right, 42139, "Right hemianopia by brightness, OD"},
  };
  return specs;
}

// Pads the file name to 12 columns, so after one space each description starts at column 14.
// Throws when the name is over 12 characters, which resize would otherwise cut, or when the line
// exceeds 55.
std::string description_line(const SampleSpec& spec) {
  std::string line = spec.file;
  line.resize(12, ' ');
  line += ' ';
  line += spec.description;
  if (spec.file.size() > 12 || line.size() > kMaxLineChars)
    throw std::length_error("description line too long: " + line);
  return line;
}

std::map<std::string, std::string> generate_sample_files() {
  std::map<std::string, std::string> files;
  std::string menu;
  for (const SampleGroup& g : sample_groups()) menu += g.title + "(" + g.folder + ")" + kLineEnd;
  files["dia_menu.ini"] = menu;
  for (const SampleSpec& spec : sample_specs()) {
    const std::string prefix = spec.folder.empty() ? "" : spec.folder + "/";
    // Keys join folder and file with '/', which main appends to the output directory.
    files[prefix + spec.file] = record_file_bytes(simulate_record(spec));
    // Specs in the station directory get no line here. Lines collect per folder in spec order, and
    // operator[] starts each file empty.
    if (!spec.folder.empty()) files[prefix + "diagnost.ini"] += description_line(spec) + kLineEnd;
  }
  return files;
}

}  // namespace samplegen
