#include "ui/guided_flow.h"

#include <array>
#include <optional>

#include "base/wait_key.h"
#include "records/diagnosis_menu.h"
#include "records/record_files.h"
#include "station.h"
#include "stimulus/presets.h"
#include "ui/guide_pages.h"
#include "ui/screen.h"

namespace vfs {

namespace {

constexpr int16_t kEndFlow = -1;
constexpr int32_t kHeadTimeout = 1000;
constexpr int32_t kPageTimeout = 6000;
constexpr int32_t kShortPageTimeout = 3000;
constexpr int32_t kScreenTimeout = 600;

// One step of the sequence. A page step shows a guide page and waits; a screen step
// does its work in the order of the fields below, marks its key and waits.
struct Step {
  int16_t page = 0;  // page step: the page number
  int32_t timeout = kScreenTimeout;
  bool redraw = false;               // draw_screen first
  bool fixation_33 = false;          // the test runs with a large fixation mark
  std::optional<ActionSlot> action;  // run after drawing
  const char* sample = nullptr;      // sample record shown
  bool catalog_write = false;        // the catalog is set to writing records
  int16_t unmark = 0;                // mark removed before this step's own
  int16_t mark = 0;                  // function key marked
  int16_t preset = 0;                // preset applied (0: none)
  bool keep_mark = false;            // going on keeps the mark
  bool main_screen = false;          // Esc ends the flow here and F10 does not
};

constexpr Step page(int16_t n, int32_t timeout = kPageTimeout) {
  Step s;
  s.page = n;
  s.timeout = timeout;
  return s;
}

constexpr Step test_step(int16_t mark, int16_t preset, bool keep_mark) {
  Step s;
  s.redraw = true;
  s.action = ActionSlot::run_test;
  s.mark = mark;
  s.preset = preset;
  s.keep_mark = keep_mark;
  return s;
}

constexpr Step sample_step(const char* name, int16_t preset) {
  Step s;
  s.sample = name;
  s.unmark = 3;
  s.mark = 2;
  s.preset = preset;
  return s;
}

constexpr std::array<Step, 26> make_sequence() {
  Step main_screen;
  main_screen.redraw = true;
  main_screen.mark = 4;
  main_screen.timeout = kHeadTimeout;
  main_screen.main_screen = true;

  Step points;
  points.redraw = true;
  points.action = ActionSlot::show_points;
  points.mark = 2;
  points.preset = 1;

  Step first_test;
  first_test.redraw = true;
  first_test.action = ActionSlot::run_test;
  first_test.catalog_write = true;
  first_test.mark = 7;

  Step first_sample;
  first_sample.redraw = true;
  first_sample.sample = "EL1D0209.OP4";
  first_sample.mark = 2;
  first_sample.preset = 6;

  Step fixation_test = test_step(3, 1, true);
  fixation_test.fixation_33 = true;

  // clang-format off
  return {
      page(1), page(2), page(3), page(4, kShortPageTimeout),
      main_screen,                                                    // 5
      page(5), points,                                                // 6, 7
      page(6), first_test,                                            // 8, 9
      page(8), first_sample,                                          // 10, 11
      page(9), test_step(3, 6, true), sample_step("SU1S0209.OP4", 7),  // 12 to 14
      page(10), test_step(3, 7, true), sample_step("PN01S310.OP4", 1),  // 15 to 17
      page(11), fixation_test, sample_step("GT1S0109.OP4", 10),         // 18 to 20
      page(12), test_step(3, 0, true), sample_step("LN1D01CC.OP4", 12),  // 21 to 23
      page(13), test_step(6, 0, false),                               // 24, 25
      page(14),                                                       // 26
  };  // clang-format on
}

constexpr std::array<Step, 26> kSequence = make_sequence();

enum class Next { go_on, head_wait, end_flow };

void apply_preset_number(Station& s, int16_t p) {
  s.stimulus.preset_number = p;
  select_preset(s);
}

void show_sample(Station& s, const char* name) {
  s.records.record_file_name.assign(name);
  s.records.record_path.assign(name);
  if (read_record(s) == 0) run_action(s, ActionSlot::show_results);
}

// The step's work up to its wait; false when a missing page skips the wait.
bool do_step(Station& s, const Step& step) {
  if (step.page != 0) return show_guide_page(s, step.page) == 0;
  if (step.redraw) draw_screen(s);
  if (step.fixation_33) s.stimulus.fixation_radius = 33;
  if (step.action) run_action(s, *step.action);
  if (step.fixation_33) s.stimulus.fixation_radius = 0;
  if (step.sample) show_sample(s, step.sample);
  if (step.catalog_write) s.records.catalog_mode = action_number(ActionSlot::catalog_write);
  if (step.unmark != 0) mark_function_key(s, static_cast<int16_t>(-step.unmark));
  if (step.mark != 0) mark_function_key(s, step.mark);
  if (step.preset != 0) apply_preset_number(s, step.preset);
  return true;
}

Next act_on_key(Station& s, const Step& step, KeyCode key) {
  const bool ends = step.main_screen ? key == KEY_ESC : key == KEY_F10;
  if (ends) return Next::end_flow;
  if (key == KEY_HOME) return Next::head_wait;  // the mark stays until the next redraw
  if (key == KEY_END) {
    if (step.mark != 0) mark_function_key(s, static_cast<int16_t>(-step.mark));
    diagnosis_menu(s);
    return Next::head_wait;
  }
  if (step.mark != 0 && !step.keep_mark) mark_function_key(s, static_cast<int16_t>(-step.mark));
  return Next::go_on;
}

// The head wait: repeated by Home and after the diagnosis menu; false when F10 ends.
bool head_wait(Station& s) {
  for (;;) {
    KeyCode key = wait_key(s, kHeadTimeout);
    if (key == KEY_F10) return false;
    if (key == KEY_HOME) continue;
    if (key == KEY_END) {
      diagnosis_menu(s);
      continue;
    }
    return true;
  }
}

// Steps 1 to 27; the result says where the flow goes next.
Next run_sequence(Station& s) {
  for (const Step& step : kSequence) {
    if (!do_step(s, step)) continue;
    Next next = act_on_key(s, step, wait_key(s, step.timeout));
    if (next != Next::go_on) return next;
  }
  draw_screen(s);
  diagnosis_menu(s);
  return Next::head_wait;
}

}  // namespace

int16_t run_guided_flow(Station& s) {
  draw_screen(s);
  for (;;) {
    if (!head_wait(s)) return kEndFlow;
    if (run_sequence(s) == Next::end_flow) return kEndFlow;
  }
}

}  // namespace vfs
