/*
 * Checks the SDL key mapping. map_key_down turns a keycode, scan code and modifier flags into an
 * action, with a PC key when it delivers one, and says whether the text event for that key is to
 * be ignored. map_text_input turns UTF-8 text into code page 866 bytes, dropping what it cannot
 * map. Each key case is a table row checked field by field under its name. Text cases compare
 * whole byte sequences.
 */
#include "frontends/sdl/key_mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frontends {
namespace {

using pc::PcKey;

using Action = KeyDownResult::Action;

// One row per key press: the expected action, the key when the action is deliver, and the text
// flag.
struct KeyDownCase {
  const char* name;
  // The layout's keycode, which can differ from the scan code, as in the Cyrillic rows where
  // keycode 0x444 sits on the A key.
  SDL_Keycode sym;
  SDL_Scancode scancode;
  // SDL KMOD flags joined with |. Rows use left and right variants, so the mapping must accept
  // either side.
  uint16_t mod;
  Action action;
  PcKey key;
  // True where the key's text event, if SDL sends one, must not also become a key. False where the
  // character arrives only through map_text_input.
  bool swallows_text;
};

constexpr uint16_t kNone = KMOD_NONE;
// A key given by scan code with the extended flag, as cursor and function keys are.
constexpr PcKey ext(uint8_t scan) { return PcKey{scan, true}; }
// A key given by its character code, with the extended flag clear.
constexpr PcKey byte(uint8_t code) { return PcKey{code, false}; }

// Rows with the same key but other modifiers show which flag wins. Shift leaves Home as it is but
// changes F10 and Tab. Alt+Enter becomes toggle_fullscreen rather than a key. Ctrl with a Cyrillic
// keycode on the A key gives code 1, the same as Ctrl+A, because the mapping follows the key's
// place. For the keypad, Num Lock alone gives text, and Num Lock with Shift gives the cursor key.
const KeyDownCase kKeyDowns[] = {
    // Function keys and their Shift, Ctrl and Alt codes.
    {"F1", SDLK_F1, SDL_SCANCODE_F1, kNone, Action::deliver, ext(59), true},
    {"F10", SDLK_F10, SDL_SCANCODE_F10, kNone, Action::deliver, ext(68), true},
    {"Shift+F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_LSHIFT, Action::deliver, ext(93), true},
    {"Ctrl+F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_RCTRL, Action::deliver, ext(94), true},
    {"Alt+F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_LALT, Action::deliver, ext(113), true},
    {"F11", SDLK_F11, SDL_SCANCODE_F11, kNone, Action::deliver, ext(133), true},
    {"F12", SDLK_F12, SDL_SCANCODE_F12, kNone, Action::deliver, ext(134), true},
    // Cursor keys.
    {"Home", SDLK_HOME, SDL_SCANCODE_HOME, kNone, Action::deliver, ext(71), true},
    {"Up", SDLK_UP, SDL_SCANCODE_UP, kNone, Action::deliver, ext(72), true},
    {"PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, kNone, Action::deliver, ext(73), true},
    {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, kNone, Action::deliver, ext(75), true},
    {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, kNone, Action::deliver, ext(77), true},
    {"End", SDLK_END, SDL_SCANCODE_END, kNone, Action::deliver, ext(79), true},
    {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, kNone, Action::deliver, ext(80), true},
    {"PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, kNone, Action::deliver, ext(81), true},
    {"Ins", SDLK_INSERT, SDL_SCANCODE_INSERT, kNone, Action::deliver, ext(82), true},
    {"Del", SDLK_DELETE, SDL_SCANCODE_DELETE, kNone, Action::deliver, ext(83), true},
    {"Shift+Home is Home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_RSHIFT, Action::deliver, ext(71), true},
    {"Ctrl+Home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_LCTRL, Action::deliver, ext(119), true},
    {"Ctrl+PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_LCTRL, Action::deliver, ext(132), true},
    {"Alt+Del", SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_LALT, Action::deliver, ext(163), true},
    // Keys with a control code.
    {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, kNone, Action::deliver, byte(13), true},
    {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, kNone, Action::deliver, byte(13), true},
    {"Ctrl+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL, Action::deliver, byte(10), true},
    {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, kNone, Action::deliver, byte(27), true},
    {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, kNone, Action::deliver, byte(9), true},
    {"Shift+Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, Action::deliver, ext(15), true},
    {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, kNone, Action::deliver, byte(8), true},
    {"Ctrl+Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_LCTRL, Action::deliver, byte(127), true},
    // Ctrl with a letter: codes 1..26, on a Cyrillic layout by the key's place.
    {"Ctrl+A", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, Action::deliver, byte(1), true},
    {"Ctrl+Shift+C", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL | KMOD_LSHIFT, Action::deliver, byte(3), true},
    {"Ctrl+Z", SDLK_z, SDL_SCANCODE_Z, KMOD_RCTRL, Action::deliver, byte(26), true},
    {"Ctrl+Cyrillic ef", 0x444, SDL_SCANCODE_A, KMOD_LCTRL, Action::deliver, byte(1), true},
    {"Ctrl+1 gives nothing", SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL, Action::none, {}, true},
    // Alt with a letter or digit: the key's scan code.
    {"Alt+X", SDLK_x, SDL_SCANCODE_X, KMOD_LALT, Action::deliver, ext(45), true},
    {"Alt+Q", SDLK_q, SDL_SCANCODE_Q, KMOD_LALT, Action::deliver, ext(16), true},
    {"Alt+1", SDLK_1, SDL_SCANCODE_1, KMOD_LALT, Action::deliver, ext(120), true},
    {"Alt+Enter toggles full screen", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, Action::toggle_fullscreen, {}, true},
    {"right Alt+Enter too", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_RALT, Action::toggle_fullscreen, {}, true},
    // Characters come as text input, also with Shift or AltGr.
    {"a", SDLK_a, SDL_SCANCODE_A, kNone, Action::none, {}, false},
    {"Shift+a", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, Action::none, {}, false},
    {"AltGr+e", SDLK_e, SDL_SCANCODE_E, KMOD_RALT, Action::none, {}, false},
    {"Cyrillic ef", 0x444, SDL_SCANCODE_A, kNone, Action::none, {}, false},
    {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, kNone, Action::none, {}, false},
    // The keypad: digits with Num Lock, cursor keys without; Shift swaps the two.
    {"keypad 8 without Num Lock", SDLK_KP_8, SDL_SCANCODE_KP_8, kNone, Action::deliver, ext(72), true},
    {"keypad 8 with Num Lock", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, Action::none, {}, false},
    {"keypad 8 with Num Lock and Shift", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM | KMOD_LSHIFT, Action::deliver, ext(72),
     true},
    {"keypad 8 with Shift", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_LSHIFT, Action::none, {}, false},
    {"keypad point without Num Lock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, kNone, Action::deliver, ext(83), true},
    {"keypad 1 without Num Lock", SDLK_KP_1, SDL_SCANCODE_KP_1, kNone, Action::deliver, ext(79), true},
    {"keypad 5 without Num Lock", SDLK_KP_5, SDL_SCANCODE_KP_5, kNone, Action::none, {}, true},
    // Keys the PC keyboard does not have.
    {"Shift alone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, Action::none, {}, false},
};

TEST(KeyMapping, KeyDownsGiveThePcCodes) {
  for (const auto& c : kKeyDowns) {
    SCOPED_TRACE(c.name);
    KeyDownResult r = map_key_down(c.sym, c.scancode, c.mod);
    EXPECT_EQ(r.action, c.action);
    // Keys are compared only when delivered: for none and toggle_fullscreen, the key field is not
    // part of the contract.
    if (c.action == Action::deliver) {
      EXPECT_EQ(r.key.code, c.key.code);
      EXPECT_EQ(r.key.extended, c.key.extended);
    }
    EXPECT_EQ(r.swallows_text, c.swallows_text);
  }
}

// Builds the expected output of map_text_input: plain bytes, none extended.
std::vector<PcKey> bytes(std::initializer_list<uint8_t> codes) {
  std::vector<PcKey> keys;
  for (uint8_t c : codes) keys.push_back(PcKey{c, false});
  return keys;
}

TEST(KeyMapping, TextInputBecomesCodePage866) {
  EXPECT_EQ(map_text_input("a"), bytes({97}));
  EXPECT_EQ(map_text_input("D~ "), bytes({68, 126, 32}));
  // Each of these characters is two or three UTF-8 bytes yet yields a single byte.
  EXPECT_EQ(map_text_input("ёЁ№"), bytes({241, 240, 252}));
  EXPECT_EQ(map_text_input("aф"), bytes({97, 228}));
  // Characters the code page lacks, and bytes that are not UTF-8, are dropped.
  EXPECT_EQ(map_text_input("€x"), bytes({120}));
  // Split into two literals so that b is not read as a third hex digit of the escape.
  EXPECT_EQ(map_text_input("\xff"
                           "b"),
            bytes({98}));
  // A two-byte lead with nothing after it is dropped rather than kept waiting.
  EXPECT_EQ(map_text_input("\xd1"), bytes({}));
  // Empty input gives no keys.
  EXPECT_TRUE(map_text_input("").empty());
}

// The Cyrillic letters on the keys A..Z of the Russian layout, capital and small, with
// the codes the station's letter keys expect.
TEST(KeyMapping, RussianLayoutLettersArriveAsTheStationExpects) {
  // A key's capital and small letter with their expected bytes. Every capital and every small
  // letter is checked alone.
  struct Letter {
    const char* capital;
    uint8_t capital_code;
    const char* small;
    uint8_t small_code;
  };
  // Listed in the order of the Latin keys A to Z that carry them on the Russian layout.
  const Letter letters[26] = {{"Ф", 148, "ф", 228}, {"И", 136, "и", 168}, {"С", 145, "с", 225}, {"В", 130, "в", 162},
                              {"У", 147, "у", 227}, {"А", 128, "а", 160}, {"П", 143, "п", 175}, {"Р", 144, "р", 224},
                              {"Ш", 152, "ш", 232}, {"О", 142, "о", 174}, {"Л", 139, "л", 171}, {"Д", 132, "д", 164},
                              {"Ь", 156, "ь", 236}, {"Т", 146, "т", 226}, {"Щ", 153, "щ", 233}, {"З", 135, "з", 167},
                              {"Й", 137, "й", 169}, {"К", 138, "к", 170}, {"Ы", 155, "ы", 235}, {"Е", 133, "е", 165},
                              {"Г", 131, "г", 163}, {"М", 140, "м", 172}, {"Ц", 150, "ц", 230}, {"Ч", 151, "ч", 231},
                              {"Н", 141, "н", 173}, {"Я", 159, "я", 239}};
  for (const Letter& l : letters) {
    SCOPED_TRACE(l.capital);
    EXPECT_EQ(map_text_input(l.capital), bytes({l.capital_code}));
    EXPECT_EQ(map_text_input(l.small), bytes({l.small_code}));
  }
}

}  // namespace
}  // namespace frontends
