// The window front end under a virtual X server: the probe program shows the test
// screens in a real window, the X test extension types keys into it (xdotool), and
// screenshots of the window (ImageMagick's import) must equal the screen rendered
// without a window, scaled, pixel for pixel. Every wait is for an event: the server's
// display number on its pipe, the window mapped, something drawn into the window, a
// line from the probe, a program's end; a generous deadline only bounds each.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/common/text_renderer.h"
#include "frontends/frontend.h"
#include "pc/palette.h"
#include "pc/pc.h"
#include "tests/frontends/sdl/e2e/child_process.h"
#include "tests/frontends/sdl/e2e/scenes.h"
#include "tests/frontends/sdl/e2e/window_close.h"
#include "tests/frontends/sdl/e2e/window_damage.h"
#include "tests/frontends/sdl/e2e/window_map.h"
#include "tests/frontends/sdl/e2e/window_title.h"

namespace sdl_e2e {
#include "tests/support/no_screen.h"

namespace {

using namespace std::chrono_literals;

// How long any one awaited event may take on a loaded machine before the test fails.
constexpr auto kPatience = 60s;

bool in_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

using testing_support::NoScreen;

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

// A screenshot in binary PPM.
std::optional<Image> read_ppm(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string magic;
  Image image;
  int max = 0;
  if (!(in >> magic >> image.width >> image.height >> max) || magic != "P6" || max != 255) return std::nullopt;
  in.get();
  image.rgb.resize(static_cast<std::size_t>(image.width * image.height * 3));
  if (!in.read(reinterpret_cast<char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size())))
    return std::nullopt;
  return image;
}

struct Placement {
  int window_width, window_height;  // pixels
  int x, y, width, height;          // the picture in the window
};

// The window as it must look: black around the picture, each window pixel the source
// pixel under its centre, through the palette (6-bit components to 8 bits, rounded).
Image expected_window(const frontends::ScreenView& view, bool blink_on, const Placement& at) {
  frontends::IndexedPicture picture;
  frontends::render_screen(view, blink_on, picture);
  Image image{at.window_width, at.window_height, {}};
  image.rgb.assign(static_cast<std::size_t>(at.window_width * at.window_height * 3), 0);
  for (int y = 0; y < at.height; ++y) {
    int sy = static_cast<int>((y + 0.5) * picture.height / at.height);
    for (int x = 0; x < at.width; ++x) {
      int sx = static_cast<int>((x + 0.5) * picture.width / at.width);
      pc::LongColor c = view.palette[picture.pixels[static_cast<std::size_t>(sy * picture.width + sx)] & 15];
      auto* px = &image.rgb[static_cast<std::size_t>(((at.y + y) * at.window_width + at.x + x) * 3)];
      px[0] = pc::Palette::to8(pc::Palette::red(c));
      px[1] = pc::Palette::to8(pc::Palette::green(c));
      px[2] = pc::Palette::to8(pc::Palette::blue(c));
    }
  }
  return image;
}

// Empty when equal, else where they first differ.
std::string difference(const Image& got, const Image& want) {
  if (got.width != want.width || got.height != want.height)
    return "size " + std::to_string(got.width) + "x" + std::to_string(got.height) + ", expected " +
           std::to_string(want.width) + "x" + std::to_string(want.height);
  std::size_t differing = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < got.rgb.size(); i += 3)
    if (got.rgb[i] != want.rgb[i] || got.rgb[i + 1] != want.rgb[i + 1] || got.rgb[i + 2] != want.rgb[i + 2])
      if (differing++ == 0) first = i / 3;
  if (differing == 0) return {};
  auto px = [](const Image& im, std::size_t p) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", im.rgb[p * 3], im.rgb[p * 3 + 1], im.rgb[p * 3 + 2]);
    return std::string(buf);
  };
  return std::to_string(differing) + " pixels differ, the first at " +
         std::to_string(first % static_cast<std::size_t>(got.width)) + "," +
         std::to_string(first / static_cast<std::size_t>(got.width)) + ": " + px(got, first) + ", expected " +
         px(want, first);
}

// The screen that a scene draws, rendered apart from any window.
struct ExpectedScreen {
  NoScreen frontend;
  pc::Pc pc{frontend, std::filesystem::current_path()};
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!in_path("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(in_path("xdotool")) << "xdotool is missing";
    ASSERT_TRUE(in_path("import")) << "ImageMagick's import is missing";
    // The server picks a free display and writes its number when it accepts clients.
    ASSERT_TRUE(
        xvfb_.start({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"}));
    auto number = xvfb_.read_line(kPatience);
    ASSERT_TRUE(number) << "Xvfb did not start";
    display_ = ":" + *number;
    setenv("DISPLAY", display_.c_str(), 1);
    shot_ =
        std::filesystem::temp_directory_path() / ("vfs-sdl-e2e-" + std::to_string(getpid()) + "-" + *number + ".ppm");
  }

  void TearDown() override {
    drawn_.reset();
    probe_.kill();
    xvfb_.kill();
    std::error_code ec;
    std::filesystem::remove(shot_, ec);
  }

  // The environment of a program in the window: this display, and leak reports without
  // what the X, D-Bus and sound libraries keep to the end of the process on purpose.
  std::vector<std::string> window_environment(const std::vector<std::string>& more = {}) const {
    std::vector<std::string> env{"DISPLAY=" + display_, std::string("LSAN_OPTIONS=suppressions=") + SDL_E2E_DIR +
                                                            "/lsan.supp:print_suppressions=0"};
    env.insert(env.end(), more.begin(), more.end());
    return env;
  }

  // The probe with these arguments and environment; its standard error goes to the file
  // `error_file` when one is named.
  void start_probe(const std::vector<std::string>& args, const std::vector<std::string>& more_environment = {},
                   const std::string& error_file = "") {
    std::vector<std::string> argv{SDL_WINDOW_PROBE};
    argv.insert(argv.end(), args.begin(), args.end());
    ASSERT_TRUE(probe_.start(argv, window_environment(more_environment), error_file));
    auto ready = probe_.read_line(kPatience);
    ASSERT_TRUE(ready) << "the probe did not start";
    ASSERT_EQ(*ready, "ready " + args.front());
    find_window();
  }

  // The program's window, once the server has mapped it; from then on what is drawn
  // into it is watched.
  void find_window() {
    std::optional<unsigned long> id = wait_for_window(display_, "vfstation", kPatience);
    ASSERT_TRUE(id) << "no window named vfstation";
    window_ = std::to_string(*id);
    drawn_ = std::make_unique<WindowDamage>(display_, *id);
    ASSERT_TRUE(drawn_->ok()) << "the X server has no damage extension";
  }

  std::optional<Image> screenshot() {
    CommandResult r = run_command({"import", "-window", window_, "-depth", "8", "ppm:" + shot_.string()});
    if (r.status != 0) return std::nullopt;
    return read_ppm(shot_);
  }

  // A screenshot now and after each drawing into the window, until one equals `want`
  // (the frame may still be on its way).
  void expect_window_shows(const Image& want, const char* what) {
    std::string last = "no screenshot";
    const auto end = std::chrono::steady_clock::now() + kPatience;
    do {
      auto got = screenshot();
      if (got) {
        last = difference(*got, want);
        if (last.empty()) return;
      }
    } while (drawn_->wait_until(end));
    ADD_FAILURE() << what << ": " << last;
  }

  void type(const std::vector<std::string>& keys) {
    std::vector<std::string> argv{"xdotool", "windowfocus", window_, "key", "--delay", "40"};
    argv.insert(argv.end(), keys.begin(), keys.end());
    ASSERT_EQ(run_command(argv, kPatience).status, 0);
  }

  std::vector<int> read_keys(std::size_t count) {
    std::vector<int> keys;
    while (keys.size() < count) {
      auto line = probe_.read_line(kPatience);
      if (!line) break;
      if (line->rfind("key ", 0) == 0) keys.push_back(std::stoi(line->substr(4)));
    }
    return keys;
  }

  ChildProcess xvfb_;
  ChildProcess probe_;
  std::string display_;
  std::string window_;
  std::unique_ptr<WindowDamage> drawn_;
  std::filesystem::path shot_;
};

// Scale 2 with 4:3 correction: the 640 x 350 picture fills a 1280 x 960 window.
constexpr Placement kScale2{1280, 960, 0, 0, 1280, 960};

TEST_F(WindowTest, TextScreenShowsColoursBoxesCyrillicAndBothBlinkPhases) {
  ExpectedScreen expected;
  draw_text_scene(expected.pc);
  frontends::ScreenView view = expected.pc.screen();
  Image on = expected_window(view, true, kScale2);
  Image off = expected_window(view, false, kScale2);
  ASSERT_FALSE(difference(on, off).empty()) << "the scene must blink";

  start_probe({"text", "--scale", "2"});
  bool seen_on = false;
  bool seen_off = false;
  bool shown = false;
  std::string last;
  // A screenshot now and after each drawing into the window (each blink phase is one).
  const auto end = std::chrono::steady_clock::now() + kPatience;
  for (bool look = true; look && !(seen_on && seen_off); look = drawn_->wait_until(end)) {
    auto got = screenshot();
    ASSERT_TRUE(got);
    std::string d_on = difference(*got, on);
    std::string d_off = difference(*got, off);
    if (d_on.empty()) seen_on = true;
    if (d_off.empty()) seen_off = true;
    if (d_on.empty() || d_off.empty()) {
      shown = true;
    } else {
      // Before the first frame the window may be blank; after it, every screenshot must
      // be one of the two phases.
      ASSERT_FALSE(shown) << "blink on: " << d_on << "; blink off: " << d_off;
      last = d_on;
    }
  }
  EXPECT_TRUE(seen_on) << last;
  EXPECT_TRUE(seen_off) << last;
}

TEST_F(WindowTest, GraphicsScreenAndAPaletteStepShowPixelForPixel) {
  ExpectedScreen expected;
  draw_graphics_scene(expected.pc);
  Image before = expected_window(expected.pc.screen(), true, kScale2);
  change_graphics_palette(expected.pc);
  Image after = expected_window(expected.pc.screen(), true, kScale2);
  ASSERT_FALSE(difference(before, after).empty());

  start_probe({"graphics", "--scale", "2"});
  expect_window_shows(before, "graphics screen");
  // Only the palette changes: the window must show it.
  type({"p"});
  EXPECT_EQ(read_keys(1), std::vector<int>{'p'});
  EXPECT_EQ(probe_.read_line(kPatience).value_or(""), "palette");
  expect_window_shows(after, "after the palette step");
}

TEST_F(WindowTest, WithoutAspectCorrectionPixelsStaySquare) {
  ExpectedScreen expected;
  draw_graphics_scene(expected.pc);
  Image want = expected_window(expected.pc.screen(), true, Placement{1280, 700, 0, 0, 1280, 700});
  start_probe({"graphics", "--scale", "2", "--no-aspect"});
  expect_window_shows(want, "graphics screen without aspect correction");
}

TEST_F(WindowTest, AResizedWindowKeepsThePictureWholeSharpAndCentred) {
  ExpectedScreen expected;
  draw_graphics_scene(expected.pc);
  start_probe({"graphics", "--scale", "2"});
  // Smaller: scale 1 is the largest that fits; black bars around.
  ASSERT_EQ(run_command({"xdotool", "windowsize", window_, "1000", "700"}, kPatience).status, 0);
  expect_window_shows(expected_window(expected.pc.screen(), true, Placement{1000, 700, 180, 110, 640, 480}),
                      "window made smaller");
  // As tall as the screen: scale 2 again, bars above and below.
  ASSERT_EQ(run_command({"xdotool", "windowmove", window_, "0", "0", "windowsize", window_, "1280", "1024"}, kPatience)
                .status,
            0);
  expect_window_shows(expected_window(expected.pc.screen(), true, Placement{1280, 1024, 0, 32, 1280, 960}),
                      "window made larger");
  // Alt+Enter belongs to the window (full screen, when a window manager grants it):
  // the PC gets no key from it.
  type({"alt+Return", "x"});
  EXPECT_EQ(read_keys(1), std::vector<int>{'x'});
}

TEST_F(WindowTest, KeysArriveAsPcKeyCodes) {
  start_probe({"text", "--scale", "1"});
  type({"F10", "Home", "End", "Up", "Down", "Left", "Right", "Prior", "Next", "F1", "Escape", "a", "D", "Return",
        "ctrl+a", "BackSpace", "Tab"});
  // The Russian layout: letters as code page 866, Ctrl with a letter by its key.
  ASSERT_EQ(run_command({"setxkbmap", "ru"}, kPatience).status, 0);
  type({"Cyrillic_ef", "Cyrillic_EF", "Cyrillic_te", "Cyrillic_en", "Cyrillic_ya", "ctrl+Cyrillic_ef"});
  ASSERT_EQ(run_command({"setxkbmap", "us"}, kPatience).status, 0);
  type({"b", "x"});
  const std::vector<int> want{0, 68, 0,  71, 0,  79, 0, 72, 0, 80,  0,   75,  0,   77,  0, 73, 0,  81,
                              0, 59, 27, 97, 68, 13, 1, 8,  9, 228, 148, 226, 173, 239, 1, 98, 120};
  // The bell (b) sounds or stays silent, and the key after it still arrives.
  EXPECT_EQ(read_keys(want.size()), want);
}

// A key typed while the station is busy waits in the window's event queue; wait_key
// must lose it and return the key typed after it began. The probe stays busy until x is
// in that queue and reports when wait_key has emptied the keyboard.
TEST_F(WindowTest, AKeyTypedBeforeWaitKeyIsLostAndOneAfterItIsReturned) {
  ASSERT_TRUE(probe_.start({KEY_WAIT_PROBE, "sdl", "-"}, window_environment()));
  ASSERT_EQ(probe_.read_line(kPatience).value_or(""), "ready");
  find_window();
  type({"s"});
  ASSERT_EQ(probe_.read_line(kPatience).value_or(""), "busy");
  type({"x"});
  ASSERT_EQ(probe_.read_line(kPatience).value_or(""), "waiting");
  type({"y"});
  EXPECT_EQ(probe_.read_line(kPatience).value_or(""), "wait_key 121");
}

TEST_F(WindowTest, ClosingTheWindowShutsDownWithStatusZero) {
  start_probe({"text", "--scale", "1"});
  ASSERT_TRUE(ask_window_to_close(display_, std::stoul(window_)));
  EXPECT_EQ(probe_.read_line(kPatience).value_or(""), "stop window closed");
  EXPECT_EQ(probe_.read_line(kPatience).value_or(""), "shutdown");
  EXPECT_EQ(probe_.wait_exit(kPatience), std::optional<int>(0));
}

TEST_F(WindowTest, TheStationEndsWithStatusZeroWhenItsWindowCloses) {
  ChildProcess station;
  ASSERT_TRUE(station.start({VFSTATION_BIN, "--frontend", "sdl", "--dir", VFS_STATION_DIR, "--scale", "1"},
                            window_environment()));
  std::optional<unsigned long> window = wait_for_window(display_, "vfstation", kPatience);
  ASSERT_TRUE(window) << "the station opened no window";
  ASSERT_TRUE(ask_window_to_close(display_, *window));
  EXPECT_EQ(station.wait_exit(kPatience), std::optional<int>(0));
}

// The sound device of SDL's "disk" driver writes what it plays into a file.
TEST_F(WindowTest, TheBellIsAShortToneAndKeysGoOn) {
  const std::filesystem::path sound = shot_.string() + ".raw";
  start_probe({"text", "--scale", "1"}, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + sound.string()});
  type({"b", "x"});
  EXPECT_EQ(read_keys(2), (std::vector<int>{'b', 'x'}));
  ASSERT_TRUE(ask_window_to_close(display_, std::stoul(window_)));
  ASSERT_EQ(probe_.wait_exit(kPatience), std::optional<int>(0));

  std::ifstream in(sound, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(sound);
  std::vector<int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] =
        static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  std::size_t first = samples.size();
  std::size_t last = 0;
  for (std::size_t i = 0; i < samples.size(); ++i)
    if (samples[i] != 0) {
      first = std::min(first, i);
      last = i;
    }
  ASSERT_LT(first, last) << "no tone reached the sound device";
  // 48 kHz mono: about 180 ms of about 896 Hz, one beep.
  double ms = static_cast<double>(last - first + 1) / 48.0;
  int sign_changes = 0;
  for (std::size_t i = first + 1; i <= last; ++i) sign_changes += (samples[i - 1] < 0) != (samples[i] < 0);
  EXPECT_NEAR(ms, 180.0, 5.0);
  EXPECT_NEAR(sign_changes / 2.0 / (ms / 1000.0), 896.0, 15.0);
}

// Without a sound device (SDL's ALSA driver, a device that does not exist) the bell is
// shown in the title for the tone's length, and the sound library prints nothing. The
// probe stops itself right after ringing, so the mark is there to be read; continued, its
// wait takes the mark away.
TEST_F(WindowTest, WithoutSoundTheBellIsShownInTheTitleAndNothingIsPrinted) {
  const std::string errors = shot_.string() + ".stderr";
  start_probe({"text", "--scale", "1"}, {"SDL_AUDIODRIVER=alsa", "AUDIODEV=vfs-no-such-device"}, errors);
  WindowTitle title(display_, std::stoul(window_));
  ASSERT_TRUE(title.ok());
  EXPECT_EQ(title.now(), "vfstation");
  type({"s"});
  EXPECT_TRUE(title.wait_for("vfstation  [ BELL ]", std::chrono::steady_clock::now() + kPatience)) << title.now();
  ASSERT_TRUE(probe_.signal(SIGCONT));
  EXPECT_TRUE(title.wait_for("vfstation", std::chrono::steady_clock::now() + kPatience)) << title.now();
  type({"x"});
  EXPECT_EQ(read_keys(2), (std::vector<int>{'s', 'x'}));
  ASSERT_TRUE(ask_window_to_close(display_, std::stoul(window_)));
  ASSERT_EQ(probe_.wait_exit(kPatience), std::optional<int>(0));
  std::ifstream in(errors, std::ios::binary);
  const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(errors);
  EXPECT_EQ(said, "");
}

// A stop signal ends the window's program as a closed window does, with its shutdown,
// and the status 128 + the signal; SIGHUP and SIGQUIT too, which SDL leaves alone.
TEST_F(WindowTest, AStopSignalShutsDownWithTheStatusOfTheSignal) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(sig);
    start_probe({"text", "--scale", "1"});
    ASSERT_TRUE(probe_.signal(sig));
    EXPECT_EQ(probe_.read_line(kPatience).value_or(""), "stop signal");
    EXPECT_EQ(probe_.read_line(kPatience).value_or(""), "shutdown");
    EXPECT_EQ(probe_.wait_exit(kPatience), std::optional<int>(128 + sig));
    probe_.kill();
  }
}

}  // namespace
}  // namespace sdl_e2e
