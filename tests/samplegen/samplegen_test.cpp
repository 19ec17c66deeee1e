// The shipped sample records: the committed files are what the generator makes, each
// reads back through the station with the header that its preset gives a test run, its
// entries form a complete balanced test, and its values show its finding.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "base/conversions.h"
#include "records/record_files.h"
#include "sample_set.h"
#include "shell/load_configuration.h"
#include "stimulus/presets.h"
#include "support/test_station.h"

namespace {

namespace fs = std::filesystem;
using samplegen::Eye;
using samplegen::Finding;
using samplegen::SampleSpec;
using testing_support::TestStation;

// Every test here reads from or compares against this committed station directory, and
// VFS_SOURCE_DIR must be defined by the build.
const fs::path kStation = fs::path(VFS_SOURCE_DIR) / "station";

// Reads the whole file as raw bytes so comparisons are byte-exact. A missing file gives an empty
// string, which then fails the equality check instead of throwing.
std::string file_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Record paths use DOS separators, and a sample with an empty folder sits at the station root,
// e.g. folder "F" and file "X.OP4" give "F\X.OP4".
std::string dos_path(const SampleSpec& spec) {
  return spec.folder.empty() ? spec.file : spec.folder + "\\" + spec.file;
}

// Where a point lies: its ring and quadrant, from the ring codes as the station numbers
// the points (ring by ring outward, quadrant by quadrant).
struct Place {
  int ring, quadrant;
};
// Each ring code is zero-padded to eight decimal digits, so the inner and outer codes give sixteen
// digits, one per ring, and each digit is that ring's point count per quadrant. For inner 2002002,
// "02002002" puts 2 points in each quadrant of ring 1. Points are listed by ring, then by quadrant
// 0 to 3, so index k is the record's point number k+1.
std::vector<Place> places(int32_t inner, int32_t outer) {
  std::vector<int> digits;  // ring 0 first
  for (int32_t code : {inner, outer}) {
    std::string s = std::to_string(code);
    s.insert(0, 8 - s.size(), '0');
    for (char c : s) digits.push_back(c - '0');
  }
  std::vector<Place> out;
  for (int ring = 0; ring < 16; ++ring)
    for (int q = 0; q < 4; ++q)
      for (int k = 0; k < digits[static_cast<std::size_t>(ring)]; ++k) out.push_back({ring, q});
  return out;
}

// Each call loads one sample into a fresh station through the station's own reader. A non-zero
// return is reported with the file name, but the test goes on with whatever slot is current.
vfs::RecordSlot read_sample(const SampleSpec& spec) {
  TestStation t(kStation);
  t.station.records.record_path.assign(dos_path(spec));
  EXPECT_EQ(vfs::read_record(t.station), 0) << spec.file;
  return t.station.records.current_record();
}

TEST(SampleRecords, CommittedFilesAreTheGeneratorsOutput) {
  const auto files = samplegen::generate_sample_files();
  ASSERT_GE(files.size(), 5u);
  // Every generated file must equal its committed copy byte for byte, so regenerated output has to
  // be committed with any change to the generator.
  for (const auto& [relative, bytes] : files) EXPECT_TRUE(file_bytes(kStation / relative) == bytes) << relative;
  // These five root records must each be among the generated files, which are keyed by their path
  // relative to the station.
  for (const char* root : {"EL1D0209.OP4", "SU1S0209.OP4", "PN01S310.OP4", "GT1S0109.OP4", "LN1D01CC.OP4"})
    EXPECT_EQ(files.count(root), 1u) << root;
}

TEST(SampleRecords, HeaderIsWhatThePresetsTestRunWrites) {
  for (const SampleSpec& spec : samplegen::sample_specs()) {
    SCOPED_TRACE(spec.file);
    const vfs::RecordSlot rec = read_sample(spec);

    // The station's own configuration decides what a test run records.
    TestStation t(kStation);
    vfs::Station& s = t.station;
    // The configuration is loaded before the preset is applied, so the preset works on the
    // station's own files, as in a real run.
    vfs::load_configuration(s);
    s.stimulus.active_preset = static_cast<int16_t>(spec.preset);
    vfs::apply_preset(s);
    const auto& ts = s.config.test_settings;
    // Test mode 2 selects the second pair of interval bounds, and any other mode selects the
    // first.
    const bool ramp = s.stimulus.test_mode == 2;
    const float lo = ramp ? ts.interval_min_2 : ts.interval_min_1, hi = ramp ? ts.interval_max_2 : ts.interval_max_1;
    // The preset number is stored negated, e.g. preset 3 gives -3.0.
    EXPECT_EQ(rec.test_code(), static_cast<float>(-spec.preset));
    // Both bounds are packed into one float, e.g. lo 0.2 and hi 3 give -200 - 3 = -203.
    EXPECT_EQ(rec.interval_code(), -(lo * 1000.0f) - hi);
    // Packs the low 16 bits of the size and the first element colour as size × 1000 + colour, e.g.
    // size 3 and colour 15 give 3015.
    EXPECT_EQ(rec.stimulus_code(),
              static_cast<float>(vfs::low16(ts.stimulus_size_mm) * 1000 + vfs::low16(ts.element_colors[0])));
    EXPECT_EQ(rec.inner_ring_code(), s.stimulus.inner_ring_code);
    EXPECT_EQ(rec.outer_ring_code(), s.stimulus.outer_ring_code);

    // Three presentations of every point at every level.
    const int points = static_cast<int>(places(rec.inner_ring_code(), rec.outer_ring_code()).size());
    const int levels = s.stimulus.level_count;
    const int entries = 3 * points * levels;
    // The value count holds three floats per entry, which is also how mean_where turns it back
    // into an entry count.
    ASSERT_EQ(rec.value_count(), static_cast<float>(3 * entries));
    std::map<std::pair<int, int>, int> shown;
    float last_time = 0.0f;
    for (int k = 0; k < entries; ++k) {
      const auto e = static_cast<std::size_t>(k);
      ++shown[{rec.entry_point(e), rec.entry_level(e)}];
      // Entry times may stay equal but must never decrease.
      EXPECT_GE(rec.entry_time_s(e), last_time);
      last_time = rec.entry_time_s(e);
      const float v = rec.entry_value(e);
      // Ramp runs store whole monitor units from 10 to 31. Other runs store seconds in (0, 1.5] on
      // a 5 ms grid, so v × 200 must be an integer within 1e-3.
      if (ramp) {
        EXPECT_TRUE(v >= 10.0f && v <= 31.0f && v == std::floor(v)) << "entry " << k << " value " << v;
      } else {
        EXPECT_TRUE(v > 0.0f && v <= 1.5f && std::fabs(v * 200.0f - std::round(v * 200.0f)) < 1e-3f)
            << "entry " << k << " value " << v;
      }
    }
    // Every point-level pair must be present, with points numbered from 1 and levels from 0, and
    // each pair must be shown exactly three times.
    EXPECT_EQ(static_cast<int>(shown.size()), points * levels);
    for (const auto& [pair, n] : shown) {
      EXPECT_TRUE(pair.first >= 1 && pair.first <= points && pair.second >= 0 && pair.second < levels);
      EXPECT_EQ(n, 3);
    }
  }
}

// Mean value of the entries whose point lies where `where` says (and at `level`, if set).
template <typename Where>
double mean_where(const vfs::RecordSlot& rec, Where where, int level = -1) {
  // Places are indexed by point number minus one, because record points count from 1.
  const auto place = places(rec.inner_ring_code(), rec.outer_ring_code());
  double sum = 0.0;
  int n = 0;
  for (std::size_t k = 0; k < static_cast<std::size_t>(rec.value_count()) / 3; ++k) {
    // A level of -1, the default, takes entries from all levels.
    if (level >= 0 && rec.entry_level(k) != level) continue;
    if (!where(place[static_cast<std::size_t>(rec.entry_point(k) - 1)])) continue;
    sum += rec.entry_value(k);
    ++n;
  }
  // An empty selection fails the test but returns 0, so the caller's comparison still runs.
  EXPECT_GT(n, 0);
  return n ? sum / n : 0.0;
}

TEST(SampleRecords, ValuesShowTheFinding) {
  // Each normal sample's overall mean becomes the baseline for general_depression at the same
  // preset. A preset without a normal sample fails the ASSERT below.
  std::map<int, double> normal_mean;  // by preset
  for (const SampleSpec& spec : samplegen::sample_specs())
    if (spec.finding == Finding::normal)
      normal_mean[spec.preset] = mean_where(read_sample(spec), [](Place) { return true; });

  for (const SampleSpec& spec : samplegen::sample_specs()) {
    SCOPED_TRACE(spec.file);
    const vfs::RecordSlot rec = read_sample(spec);
    // Here ramp is decided by preset number, while the header test decides it by the preset's test
    // mode.
    const bool ramp = spec.preset <= 5;
    const double margin = ramp ? 4.0 : 0.15;  // monitor units or seconds: higher is worse
    // Quadrants 0 and 3 form the left half and quadrants 0 and 1 the upper half. Nasal means left
    // for a right eye and right for a left eye.
    auto left = [](Place p) { return p.quadrant == 0 || p.quadrant == 3; };
    auto upper = [](Place p) { return p.quadrant <= 1; };
    auto nasal = [&](Place p) { return spec.eye == Eye::right ? left(p) : !left(p); };
    switch (spec.finding) {
      case Finding::normal:
        // In a normal field, outer rings (7 and out) must average higher, that is worse, than the
        // central rings 0 to 2.
        EXPECT_GT(mean_where(rec, [](Place p) { return p.ring >= 7; }),
                  mean_where(rec, [](Place p) { return p.ring <= 2; }));
        if (rec.inner_ring_code() == 1000000) {  // four brightness levels: the dimmest is slowest
          EXPECT_GT(mean_where(
                        rec, [](Place) { return true; }, 0),
                    mean_where(
                        rec, [](Place) { return true; }, 3));
        }
        break;
      case Finding::upper_arcuate:
        // The upper half of the mid rings 2 to 7 must exceed the lower half by the margin.
        EXPECT_GT(mean_where(rec, [&](Place p) { return upper(p) && p.ring >= 2 && p.ring <= 7; }),
                  mean_where(rec, [&](Place p) { return !upper(p) && p.ring >= 2 && p.ring <= 7; }) + margin);
        break;
      case Finding::nasal_step:
        // Only outer nasal points are compared: upper above lower by the margin.
        EXPECT_GT(mean_where(rec, [&](Place p) { return nasal(p) && upper(p) && p.ring >= 7; }),
                  mean_where(rec, [&](Place p) { return nasal(p) && !upper(p) && p.ring >= 7; }) + margin);
        break;
      case Finding::left_hemianopia:
        EXPECT_GT(mean_where(rec, left), mean_where(rec, [&](Place p) { return !left(p); }) + margin);
        break;
      case Finding::right_hemianopia:
        EXPECT_GT(mean_where(rec, [&](Place p) { return !left(p); }), mean_where(rec, left) + margin);
        break;
      case Finding::general_depression:
        ASSERT_TRUE(normal_mean.count(spec.preset));
        // General depression needs only half the margin, measured against the normal mean of the
        // same preset.
        EXPECT_GT(mean_where(rec, [](Place) { return true; }), normal_mean[spec.preset] + margin / 2);
        break;
    }
  }
}

TEST(SampleRecords, MenuAndDescriptionFilesNameWhatIsThere) {
  // The guided flow's samples are described by the station directory's own file.
  const std::string root_lines = file_bytes(kStation / "diagnost.ini");
  for (const SampleSpec& spec : samplegen::sample_specs()) {
    // Root-level samples must have their exact description line, ending in CRLF, in the root
    // diagnost.ini.
    if (spec.folder.empty()) {
      EXPECT_NE(root_lines.find(samplegen::description_line(spec) + "\r\n"), std::string::npos) << spec.file;
    }
  }

  const std::string menu = file_bytes(kStation / "dia_menu.ini");
  for (const auto& group : samplegen::sample_groups()) {
    // The menu names each group as title(folder), and folder names stay within eight characters.
    EXPECT_NE(menu.find(group.title + "(" + group.folder + ")"), std::string::npos) << group.folder;
    EXPECT_LE(group.folder.size(), 8u);
    const std::string lines = file_bytes(kStation / group.folder / "diagnost.ini");
    EXPECT_FALSE(lines.empty()) << group.folder;
    std::size_t at = 0;
    // Every line, including the last one, must end in CRLF, or the ASSERT stops the scan.
    while (at < lines.size()) {
      std::size_t end = lines.find("\r\n", at);
      ASSERT_NE(end, std::string::npos);
      const std::string line = lines.substr(at, end - at);
      // At most 55 characters, so a line plus its terminating zero fits one 56-byte diagnosis
      // line.
      EXPECT_LE(line.size(), 55u) << line;
      // The first 13 characters are the 12-character file name and a space, and the rest is the
      // text shown.
      EXPECT_LE(line.size() - 13, 40u) << "the results view centres 40 characters: " << line;
      // The file name at the start of each line must exist as a file in the group's folder.
      EXPECT_TRUE(fs::is_regular_file(kStation / group.folder / line.substr(0, 12))) << line;
      at = end + 2;
    }
  }
}

}  // namespace
