// The guided flow on the virtual clock: its sequence of pages and screen steps, the
// time-outs of its waits and the keys that steer it.
#include "ui/guided_flow.h"

#include <gtest/gtest.h>

#include "shell/load_configuration.h"
#include "station.h"
#include "support/test_station.h"
#include "ui/guide_pages.h"
#include "ui/menu_file.h"

using testing_support::TempDir;
using testing_support::TestFrontend;
using testing_support::TestStation;

namespace {

// What the station showed and had set when each key wait began.
struct WaitState {
  int32_t timeout;
  std::vector<uint8_t> text;
  int16_t preset_number;
  int16_t catalog_mode;
};

// Calls made by the fake actions, in order; each Flow clears it.
std::vector<std::string> g_calls;

// Stands in for the run_test action and notes the fixation radius in force, which shows around
// which test the large mark was on.
int16_t fake_run_test(vfs::Station& s) {
  g_calls.push_back("test r=" + std::to_string(s.stimulus.fixation_radius));
  return 0;
}
// Notes the record file name chosen, showing which sample the results step found.
int16_t fake_show_results(vfs::Station& s) {
  g_calls.push_back("results " + std::string(s.records.record_file_name.view()));
  return 0;
}
int16_t fake_show_points(vfs::Station&) {
  g_calls.push_back("points");
  return 0;
}

// Written as menu.ini; its title is what the first wait finds on row 1.
constexpr const char* kMenu =
    "S 0 79 0 22 23 112 112 112 2 0\n"
    ".30 1 113 \"EXAMINATION STATION\"\n"
    "|Help,Result,Test,Start,,Next,Write,,,Exit\n"
    "-\n";

struct Key {
  uint8_t code = 0;
  bool extended = false;
  bool timeout = false;
};
// A Key with timeout set becomes a skipped wait, and its code is not used.
const Key kTimeout{0, false, true};
const Key kF10{68, true}, kHome{71, true}, kEnd{79, true}, kEsc{27, false};

// Owns the directory, written by the constructor, and the station, built later by run; waits gets
// one entry per key wait, and ran_out says whether a StopRequest ended the run.
struct Flow {
  TempDir dir;
  std::unique_ptr<TestStation> t;
  vfs::Station* station = nullptr;
  std::vector<WaitState> waits;
  int16_t result = 0;
  bool ran_out = false;

  explicit Flow(bool with_pages = true) {
    dir.write("menu.ini", kMenu);
    if (with_pages)
      for (int16_t n = 1; n <= 14; ++n) dir.write(vfs::guide_page_file_name(n), "Page " + std::to_string(n) + "\n");
    // One of the five samples is on hand.
    dir.write("EL1D0209.OP4", std::string(24, '\0'));
    g_calls.clear();
  }

  void run(const std::vector<Key>& keys) {
    // The station is built here rather than in the constructor, so a test can change the directory
    // in between, as the last test does when it removes the sample.
    t = std::make_unique<TestStation>(dir.path());
    station = &t->station;
    TestFrontend& frontend = t->frontend;
    frontend.keep_wait_screens = false;
    frontend.on_key_wait = [this](int32_t timeout, const pc::ScreenView&) {
      // Text page 0 is copied at every wait, so row_text and attr read the screen as it was then.
      auto page = station->pc.text_page(0);
      waits.push_back({timeout, std::vector<uint8_t>(page.begin(), page.end()), station->stimulus.preset_number,
                       station->records.catalog_mode});
      // A flow that does not end when the script says so must not run forever.
      if (t->frontend.script.empty()) throw pc::StopRequest{9, "script ran out"};
    };
    vfs::load_menu_file(*station);
    vfs::load_configuration(*station);
    // The fakes go in after loading, so they replace whatever the table held for these three
    // actions.
    station->config.action_table[vfs::action_index(vfs::ActionSlot::run_test)] = fake_run_test;
    station->config.action_table[vfs::action_index(vfs::ActionSlot::show_results)] = fake_show_results;
    station->config.action_table[vfs::action_index(vfs::ActionSlot::show_points)] = fake_show_points;
    // The i-th Key answers the i-th key wait.
    for (Key k : keys) {
      if (k.timeout)
        frontend.skip_wait();
      else if (k.extended)
        frontend.press_extended(k.code);
      else
        frontend.press(k.code);
    }
    // A StopRequest, from the guard above or from the front end, sets ran_out and leaves result at
    // 0.
    try {
      result = vfs::run_guided_flow(*station);
    } catch (const pc::StopRequest&) {
      ran_out = true;
    }
  }

  std::vector<int32_t> timeouts() const {
    std::vector<int32_t> out;
    for (const auto& w : waits) out.push_back(w.timeout);
    return out;
  }
};

// timeouts_then(3, {kF10}) lets three waits time out and answers the fourth with F10.
std::vector<Key> timeouts_then(int n, std::initializer_list<Key> keys) {
  std::vector<Key> all(static_cast<std::size_t>(n), kTimeout);
  all.insert(all.end(), keys);
  return all;
}

// Each cell takes two bytes, attribute second: row 24, column 2 is byte (24 * 80 + 2) * 2 + 1 =
// 3845.
uint8_t attr(const WaitState& w, int row, int col) {
  return w.text[static_cast<std::size_t>((row * 80 + col) * 2 + 1)];
}
std::string row_text(const WaitState& w, int row) {
  std::string s;
  for (int c = 0; c < 80; ++c) s.push_back(static_cast<char>(w.text[static_cast<std::size_t>((row * 80 + c) * 2)]));
  return s;
}
// The function keys whose labels are marked (blinking) on row 24.
std::vector<int> marked_keys(const WaitState& w) {
  std::vector<int> keys;
  // Labels are 8 columns wide from column 0, and column 2 of each is tested, so F3 is read at
  // column 18.
  for (int k = 1; k <= 10; ++k)
    if (attr(w, 24, 8 * (k - 1) + 2) & 0x80) keys.push_back(k);
  return keys;
}

// One unattended cycle: the head wait, steps 1 to 27, and the head wait again.
const std::vector<int32_t> kCycle = {1000, 6000, 6000, 6000, 3000, 1000, 6000, 600,  6000, 600,
                                     6000, 600,  6000, 600,  600,  6000, 600,  600,  6000, 600,
                                     600,  6000, 600,  600,  6000, 600,  6000, 3000, 1000};

// first(3, {1000}) gives 1000, 6000, 6000, 1000.
std::vector<int32_t> first(std::size_t n, std::initializer_list<int32_t> then = {}) {
  std::vector<int32_t> v(kCycle.begin(), kCycle.begin() + static_cast<std::ptrdiff_t>(n));
  v.insert(v.end(), then);
  return v;
}

TEST(GuidedFlow, UnattendedCycleRunsEveryStepAndStartsAgain) {
  Flow f;
  // Twenty-eight time-outs run the head wait and steps 1 to 27; F10 at the 29th wait, the head
  // wait again, ends the flow.
  f.run(timeouts_then(28, {kF10}));
  ASSERT_FALSE(f.ran_out);
  EXPECT_EQ(f.result, -1);
  ASSERT_EQ(f.timeouts(), kCycle);
  const auto& w = f.waits;

  // The main screen is drawn on entry.
  EXPECT_NE(row_text(w[0], 1).find("EXAMINATION STATION"), std::string::npos);

  // Pages, each in its window over the main screen; page 7 is never shown.
  const std::map<std::size_t, int> pages = {{1, 1},  {2, 2},   {3, 3},   {4, 4},   {6, 5},   {8, 6},  {10, 8},
                                            {12, 9}, {15, 10}, {18, 11}, {21, 12}, {24, 13}, {26, 14}};
  for (auto [wait, page] : pages) {
    std::string label = "Page " + std::to_string(page);
    // Labels are centred in 75 columns from column 3: Page 1, six characters long, starts at 3 +
    // (75 - 6) / 2 = 37.
    EXPECT_EQ(row_text(w[wait], 8).substr(3 + (75 - label.size()) / 2, label.size()), label) << "wait " << wait;
    // ASSERT stops at the first cell without the window's attribute, rather than reporting every
    // cell.
    for (int row = 7; row <= 21; ++row)
      for (int col = 2; col <= 77; ++col) ASSERT_EQ(attr(w[wait], row, col), 120) << wait << ":" << row << "," << col;
    EXPECT_EQ(row_text(w[wait], 24).substr(0, 6), "F1Help") << "wait " << wait;
  }

  // The function-key marks of the screen steps, and none elsewhere.
  const std::map<std::size_t, std::vector<int>> marks = {{5, {4}},  {7, {2}},  {9, {7}},  {11, {2}}, {13, {3}},
                                                         {14, {2}}, {16, {3}}, {17, {2}}, {19, {3}}, {20, {2}},
                                                         {22, {3}}, {23, {2}}, {25, {6}}, {27, {10}}};
  // Waits missing from marks must mark no key, which covers every page and both head waits.
  for (std::size_t i = 0; i < w.size(); ++i) {
    auto it = marks.find(i);
    EXPECT_EQ(marked_keys(w[i]), it == marks.end() ? std::vector<int>{} : it->second) << "wait " << i;
  }

  // Presets applied by the steps.
  const std::map<std::size_t, int16_t> presets = {{7, 1},  {11, 6},  {13, 6},  {14, 7},  {16, 7}, {17, 1},
                                                  {19, 1}, {20, 10}, {22, 10}, {23, 12}, {25, 12}};
  for (auto [wait, preset] : presets) EXPECT_EQ(w[wait].preset_number, preset) << "wait " << wait;
  EXPECT_EQ(w[7].catalog_mode, 0);
  EXPECT_EQ(w[9].catalog_mode, 7);

  // Tests, the points display and the one sample on hand; the large fixation mark
  // only around the fourth test.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"points", "test r=0", "results EL1D0209.OP4", "test r=0", "test r=0",
                                               "test r=33", "test r=0", "test r=0"}));
  // After the cycle the radius is 0, not left at 33 from the fourth test.
  EXPECT_EQ(f.station->stimulus.fixation_radius, 0);
}

TEST(GuidedFlow, RunsOnAfterACycle) {
  Flow f;
  f.run(timeouts_then(28 + 6, {kF10}));
  ASSERT_FALSE(f.ran_out);
  std::vector<int32_t> expected = kCycle;
  // The closing head wait is also the first wait of the next cycle, so only kCycle[1..6] are
  // appended for the six further steps.
  expected.insert(expected.end(), kCycle.begin() + 1, kCycle.begin() + 7);
  EXPECT_EQ(f.timeouts(), expected);
}

struct KeyCase {
  const char* name;
  std::vector<Key> keys;
  std::vector<int32_t> timeouts;
};

class FlowKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FlowKeys, SteerTheFlow) {
  Flow f;
  f.run(GetParam().keys);
  // A flow that does not end would be stopped by the guard in on_key_wait, which sets ran_out.
  ASSERT_FALSE(f.ran_out) << "the flow did not end";
  EXPECT_EQ(f.result, -1);
  EXPECT_EQ(f.timeouts(), GetParam().timeouts);
}

// Each case lists its keys and the time-outs of the waits it meets. At step 5 (wait 5, F4 marked)
// F10 does not end the flow while Esc does; Home returns to a head wait of 1000, and End leads to
// a 3000 wait and then the head wait. The case name becomes the test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlowKeys,
    ::testing::Values(KeyCase{"f10_at_head_wait", {kF10}, {1000}},
                      KeyCase{"f10_at_a_page", timeouts_then(3, {kF10}), first(4)},
                      KeyCase{"d_acts_as_f10", timeouts_then(1, {Key{'D'}}), first(2)},
                      KeyCase{"f10_at_a_screen_step", timeouts_then(9, {kF10}), first(10)},
                      KeyCase{"f10_at_the_last_page", timeouts_then(26, {kF10}), first(27)},
                      KeyCase{"f10_at_step_5_goes_on", timeouts_then(5, {kF10, kF10}), first(7)},
                      KeyCase{"esc_at_step_5_ends", timeouts_then(5, {kEsc}), first(6)},
                      KeyCase{"ctrl_a_acts_as_esc", timeouts_then(5, {Key{1}}), first(6)},
                      KeyCase{"esc_at_the_head_wait_goes_on", {kEsc, kF10}, first(2)},
                      KeyCase{"esc_at_a_page_goes_on", timeouts_then(1, {kEsc, kF10}), first(3)},
                      KeyCase{"esc_at_a_screen_step_goes_on", timeouts_then(7, {kEsc, kF10}), first(9)},
                      KeyCase{"home_at_the_head_wait_repeats_it", {kHome, kF10}, {1000, 1000}},
                      KeyCase{"home_at_a_page", timeouts_then(2, {kHome, kF10}), first(3, {1000})},
                      KeyCase{"g_acts_as_home", timeouts_then(13, {Key{'G'}, kF10}), first(14, {1000})},
                      KeyCase{"home_at_step_5", timeouts_then(5, {kHome, kF10}), first(6, {1000})},
                      KeyCase{"end_at_the_head_wait", {kEnd, kTimeout, kF10}, {1000, 3000, 1000}},
                      KeyCase{"end_at_a_page", timeouts_then(2, {kEnd, kTimeout, kF10}), first(3, {3000, 1000})},
                      KeyCase{"o_acts_as_end", timeouts_then(14, {Key{'O'}, kTimeout, kF10}), first(15, {3000, 1000})},
                      KeyCase{"end_at_step_5", timeouts_then(5, {kEnd, kTimeout, kF10}), first(6, {3000, 1000})},
                      KeyCase{"other_keys_go_on", {Key{'x'}, Key{13}, kF10}, first(3)}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// Home at wait 13, a step marking F3, goes back to the head wait.
TEST(GuidedFlow, HomeKeepsTheMarkUntilTheNextRedraw) {
  Flow f;
  f.run(timeouts_then(13, {kHome, kTimeout, kF10}));
  const auto& w = f.waits;
  // Thirteen time-outs, then Home at wait 13, a time-out at the head wait (wait 14) and F10 at
  // page 1 (wait 15).
  ASSERT_EQ(w.size(), 16u);
  EXPECT_EQ(marked_keys(w[13]), std::vector<int>{3});
  EXPECT_EQ(w[14].timeout, 1000);
  EXPECT_EQ(marked_keys(w[14]), std::vector<int>{3});  // the head wait does not redraw
  EXPECT_EQ(w[15].timeout, 6000);                      // page 1 comes next
}

TEST(GuidedFlow, EndRemovesTheMarkAndRunsTheDiagnosisMenu) {
  Flow f;
  // End at wait 7 leads to the diagnosis menu's 3000 wait at wait 8; F10 then ends the flow at the
  // head wait, wait 9.
  f.run(timeouts_then(7, {kEnd, kTimeout, kF10}));
  const auto& w = f.waits;
  ASSERT_EQ(w.size(), 10u);
  EXPECT_EQ(w[8].timeout, 3000);
  // The diagnosis menu drew the main screen again and marks only its own key.
  EXPECT_EQ(marked_keys(w[8]), std::vector<int>{10});
  EXPECT_EQ(marked_keys(w[9]), std::vector<int>{});
}

TEST(GuidedFlow, WithoutPagesTheHeadWaitLeadsStraightToTheMainScreen) {
  Flow f(false);
  // With the sample file gone as well, no results step runs.
  std::filesystem::remove(f.dir.path() / "EL1D0209.OP4");
  f.run(timeouts_then(15, {kF10}));
  ASSERT_FALSE(f.ran_out);
  // This is kCycle without its thirteen page waits: both 1000 waits, twelve 600 steps, the 3000
  // wait and the closing head wait.
  EXPECT_EQ(f.timeouts(),
            (std::vector<int32_t>{1000, 1000, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600, 3000, 1000}));
  // Without sample files no results display runs; marks and presets still come.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"points", "test r=0", "test r=0", "test r=0", "test r=33", "test r=0",
                                               "test r=0"}));
  const auto& w = f.waits;
  // Indices shift with the pages gone: w[3], w[4] and w[12] here are waits 9, 11 and 25 of the
  // full cycle.
  EXPECT_EQ(marked_keys(w[3]), std::vector<int>{7});
  EXPECT_EQ(marked_keys(w[4]), std::vector<int>{2});
  EXPECT_EQ(w[4].preset_number, 6);
  EXPECT_EQ(w[12].preset_number, 12);
}

}  // namespace
