// render draws exactly what the station's results display shows: each guided-flow
// sample and every record of each diagnosis group, compared pixel for pixel and palette
// for palette with the harness's snapshots of the running station; --width repeats
// pixels; records that the station shows nothing for are refused; the files are those
// the station's PNG writer makes, byte for byte.
#include <gtest/gtest.h>

#include "frontends/common/png_writer.h"
#include "picture_names.h"
#include "render_record.h"
#include "support/run_station.h"
#include "tool_run.h"

namespace {

using namespace vfrecord_test;
using testing_support::copy_station_dir;
using testing_support::run_station;

constexpr int kBrowseTimeout = 1400;

// The snapshots of the results view's waits, in order.
std::vector<fs::path> results_snapshots(const testing_support::StationRun& r) {
  std::vector<fs::path> snaps;
  bool graphics = false;
  for (const auto& e : r.events) {
    if (e["ev"].str() == "mode") graphics = e["mode"].number() != 3;
    if (e["ev"].str() == "wait_key" && graphics && e["timeout"].number() == kBrowseTimeout) {
      snaps.push_back(r.dump / (e["snap"].str() + ".png"));
    }
  }
  return snaps;
}

void expect_same_picture(const fs::path& station_png, const fs::path& tool_png, const std::string& what) {
  frontends::IndexedPng a, b;
  ASSERT_TRUE(frontends::read_indexed_png(station_png, a)) << station_png;
  ASSERT_TRUE(frontends::read_indexed_png(tool_png, b)) << tool_png;
  EXPECT_EQ(a.width, b.width) << what;
  EXPECT_EQ(a.height, b.height) << what;
  EXPECT_TRUE(a.palette == b.palette) << what;
  EXPECT_TRUE(a.indexes == b.indexes) << what;
}

TEST(Render, GuidedFlowSamplesAsTheStationShowsThem) {
  Scratch dir;
  const fs::path station = dir.path() / "st";
  copy_station_dir(station);
  std::string script;
  for (int i = 0; i < 1200; ++i) script += "timeout\n";
  auto run = run_station(station, script);
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  const auto snaps = results_snapshots(run);
  const std::vector<std::string> samples = {"EL1D0209.OP4", "SU1S0209.OP4", "PN01S310.OP4", "GT1S0109.OP4",
                                            "LN1D01CC.OP4"};
  ASSERT_GE(snaps.size(), samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const fs::path png = dir.path() / (samples[i] + ".png");
    ToolRun r = run_vfrecord({"render", (station / samples[i]).string(), "-o", png.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    expect_same_picture(snaps[i], png, samples[i]);
  }
}

TEST(Render, EveryRecordOfEachDiagnosisGroupAsTheMenuShowsIt) {
  Scratch dir;
  const fs::path station = dir.path() / "st";
  copy_station_dir(station);
  const std::vector<std::pair<std::string, std::string>> groups = {
      {"A", "NORMAL"}, {"B", "GLAUC"}, {"C", "OPTNEUR"}, {"D", "HEMIAN"}};
  for (const auto& [letter, folder] : groups) {
    // The names in the order of the group's description lines.
    std::vector<std::string> names;
    std::istringstream lines(read_file(station / folder / "diagnost.ini"));
    for (std::string line; std::getline(lines, line);) {
      if (line.size() >= 12) names.push_back(line.substr(0, 12));
    }
    ASSERT_FALSE(names.empty()) << folder;
    // End opens the menu, the letter the group; each time-out browses to the next record.
    std::string script = "End\n" + letter + "\n";
    for (std::size_t i = 0; i < names.size(); ++i) script += "timeout\n";
    script += "Esc\nF10\n";
    auto run = run_station(station, script);
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const auto snaps = results_snapshots(run);
    ASSERT_GE(snaps.size(), names.size()) << folder;
    const fs::path out = dir.path() / folder;
    // All of the folder at once; the pictures take the station's configuration above.
    ToolRun r = run_vfrecord({"render", (station / folder).string(), "-o", out.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    for (std::size_t i = 0; i < names.size(); ++i) {
      expect_same_picture(snaps[i], out / (names[i] + ".png"), folder + "/" + names[i]);
    }
  }
}

TEST(Render, WidthRepeatsPixelsAndForcedViewsDiffer) {
  Scratch dir;
  const fs::path sample = fs::path(VFS_STATION_DIR) / "LN1D01CC.OP4";
  const fs::path one = dir.path() / "one.png", two = dir.path() / "two.png", eye = dir.path() / "eye.png";
  ASSERT_EQ(run_vfrecord({"render", sample.string(), "-o", one.string()}).status, 0);
  ASSERT_EQ(run_vfrecord({"render", sample.string(), "-o", two.string(), "--width", "1280"}).status, 0);
  ASSERT_EQ(run_vfrecord({"render", sample.string(), "-o", eye.string(), "--view", "eye"}).status, 0);
  frontends::IndexedPng a, b, c;
  ASSERT_TRUE(frontends::read_indexed_png(one, a));
  ASSERT_TRUE(frontends::read_indexed_png(two, b));
  ASSERT_TRUE(frontends::read_indexed_png(eye, c));
  ASSERT_EQ(b.width, 1280);
  ASSERT_EQ(b.height, 700);
  for (int y = 0; y < b.height; y += 7) {
    for (int x = 0; x < b.width; x += 3) {
      ASSERT_EQ(b.indexes[static_cast<std::size_t>(y * b.width + x)],
                a.indexes[static_cast<std::size_t>((y / 2) * a.width + x / 2)])
          << x << "," << y;
    }
  }
  EXPECT_FALSE(a.indexes == c.indexes);  // the sample's own view is the bar charts
}

TEST(Render, RecordsWithoutAResultsViewAreRefused) {
  Scratch dir;
  std::string bytes = read_file(fs::path(VFS_STATION_DIR) / "LN1D01CC.OP4");
  std::string empty = bytes;
  empty.replace(0, 4, std::string(4, '\0'));
  std::string code4 = bytes;
  code4.replace(4, 4, std::string("\x00\x00\x80\x40", 4));  // 4.0f
  for (const std::string& b : {empty, code4}) {
    const fs::path file = dir.write("X.OP4", b);
    ToolRun r =
        run_vfrecord({"render", file.string(), "-o", (dir.path() / "x.png").string(), "--station", VFS_STATION_DIR});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(dir.path() / "x.png"));
  }
}

// Records of one name from two folders, and one named twice, into one folder: each
// picture under its own name in the order named, none replacing another.
TEST(Render, RecordsOfOneNameGetPicturesOfTheirOwn) {
  Scratch dir;
  fs::create_directories(dir.path() / "A");
  fs::create_directories(dir.path() / "B");
  const fs::path a = dir.write("A/X.OP4", read_file(fs::path(VFS_STATION_DIR) / "LN1D01CC.OP4"));
  const fs::path b = dir.write("B/X.OP4", read_file(fs::path(VFS_STATION_DIR) / "EL1D0209.OP4"));
  auto render = [&](const std::vector<std::string>& files, const fs::path& out) {
    std::vector<std::string> args = {"render"};
    args.insert(args.end(), files.begin(), files.end());
    args.insert(args.end(), {"-o", out.string(), "--station", VFS_STATION_DIR});
    ToolRun r = run_vfrecord(args);
    EXPECT_EQ(r.status, 0) << r.err;
  };
  render({a.string()}, dir.path() / "a.png");
  render({b.string()}, dir.path() / "b.png");
  const fs::path out = dir.path() / "out";
  render({a.string(), b.string(), a.string()}, out);
  EXPECT_EQ(entries(out), (std::vector<std::string>{"X.OP4-2.png", "X.OP4-3.png", "X.OP4.png"}));
  // Compared as booleans: a failure need not print two pictures' bytes.
  const std::string picture_a = read_file(dir.path() / "a.png");
  const std::string picture_b = read_file(dir.path() / "b.png");
  EXPECT_TRUE(!picture_a.empty() && picture_a != picture_b);
  EXPECT_TRUE(read_file(out / "X.OP4.png") == picture_a);
  EXPECT_TRUE(read_file(out / "X.OP4-2.png") == picture_b);
  EXPECT_TRUE(read_file(out / "X.OP4-3.png") == picture_a);

  // A record whose own name is a numbered one is numbered on in turn.
  EXPECT_EQ(vfrecord::picture_names({"A/X.OP4", "B/X.OP4", "C/X.OP4-2", "D/x.OP4"}),
            (std::vector<std::string>{"X.OP4.png", "X.OP4-2.png", "X.OP4-2-2.png", "x.OP4.png"}));
}

// An odd width (a pixel alone in its last byte), every index and a palette of distinct
// colours, and a drawn record: the bytes render writes read back as the picture.
TEST(Render, PictureBytesReadBackAsThePicture) {
  vfrecord::Picture odd;
  odd.width = 7;
  odd.height = 3;
  for (int i = 0; i < odd.width * odd.height; ++i) odd.indexes.push_back(static_cast<uint8_t>(i * 5 % 16));
  for (std::size_t i = 0; i < odd.palette.size(); ++i)
    odd.palette[i] = pc::rgb6(static_cast<int>(i * 4), 63 - static_cast<int>(i), static_cast<int>(i * 3 % 64));
  vfrecord::RenderRequest request;
  request.record = fs::path(VFS_STATION_DIR) / "LN1D01CC.OP4";
  std::string error;
  const auto drawn = vfrecord::render_record(request, error);
  ASSERT_TRUE(drawn) << error;
  Scratch dir;
  const vfrecord::Picture* pictures[] = {&odd, &*drawn};
  for (const vfrecord::Picture* p : pictures) {
    const auto bytes = frontends::indexed_png_bytes(p->width, p->height, p->indexes, p->palette);
    ASSERT_TRUE(bytes);
    const fs::path file = dir.write("picture.png", *bytes);
    frontends::IndexedPng back;
    ASSERT_TRUE(frontends::read_indexed_png(file, back));
    EXPECT_EQ(back.width, p->width);
    EXPECT_EQ(back.height, p->height);
    EXPECT_EQ(back.indexes, p->indexes);
    EXPECT_EQ(back.palette, p->palette);
  }
  vfrecord::Picture bad = odd;
  bad.indexes[4] = 16;
  EXPECT_FALSE(frontends::indexed_png_bytes(bad.width, bad.height, bad.indexes, bad.palette));
  bad.indexes.pop_back();
  EXPECT_FALSE(frontends::indexed_png_bytes(bad.width, bad.height, bad.indexes, bad.palette));
}

}  // namespace
