#include "frontends/sdl/key_mapping.h"

#include <optional>

#include "pc/cp866.h"
#include "pc/keyboard.h"

namespace frontends {

namespace {

using Action = KeyDownResult::Action;

// The codes the PC keyboard driver gives for an extended key alone, with Shift, with
// Ctrl and with Alt.
struct ExtendedCodes {
  uint8_t plain, shift, ctrl, alt;
};

enum class Modifier { none, shift, ctrl, alt };

uint8_t pick(const ExtendedCodes& c, Modifier m) {
  switch (m) {
    case Modifier::shift: return c.shift;
    case Modifier::ctrl: return c.ctrl;
    case Modifier::alt: return c.alt;
    case Modifier::none: break;
  }
  return c.plain;
}

// The driver looks at Alt first, then Ctrl, then Shift. Only the left Alt counts as Alt:
// the right one is AltGr on many layouts and picks characters there.
Modifier modifier_of(uint16_t mod) {
  if (mod & KMOD_LALT) return Modifier::alt;
  if (mod & KMOD_CTRL) return Modifier::ctrl;
  if (mod & KMOD_SHIFT) return Modifier::shift;
  return Modifier::none;
}

std::optional<ExtendedCodes> function_key(SDL_Keycode sym) {
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    auto i = static_cast<uint8_t>(sym - SDLK_F1);
    return ExtendedCodes{static_cast<uint8_t>(pc::scan::F1 + i), static_cast<uint8_t>(84 + i),
                         static_cast<uint8_t>(94 + i), static_cast<uint8_t>(104 + i)};
  }
  if (sym == SDLK_F11) return ExtendedCodes{133, 135, 137, 139};
  if (sym == SDLK_F12) return ExtendedCodes{134, 136, 138, 140};
  return std::nullopt;
}

// Shift with a cursor key gives the plain code, as on the PC.
std::optional<ExtendedCodes> cursor_key(SDL_Keycode sym) {
  using namespace pc::scan;
  switch (sym) {
    case SDLK_HOME: return ExtendedCodes{Home, Home, 119, 151};
    case SDLK_UP: return ExtendedCodes{Up, Up, 141, 152};
    case SDLK_PAGEUP: return ExtendedCodes{PgUp, PgUp, 132, 153};
    case SDLK_LEFT: return ExtendedCodes{Left, Left, 115, 155};
    case SDLK_RIGHT: return ExtendedCodes{Right, Right, 116, 157};
    case SDLK_END: return ExtendedCodes{End, End, 117, 159};
    case SDLK_DOWN: return ExtendedCodes{Down, Down, 145, 160};
    case SDLK_PAGEDOWN: return ExtendedCodes{PgDn, PgDn, 118, 161};
    case SDLK_INSERT: return ExtendedCodes{Ins, Ins, 146, 162};
    case SDLK_DELETE: return ExtendedCodes{Del, Del, 147, 163};
    default: return std::nullopt;
  }
}

// The cursor key that a keypad digit stands for when it does not type a digit.
SDL_Keycode keypad_cursor_key(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_KP_7: return SDLK_HOME;
    case SDL_SCANCODE_KP_8: return SDLK_UP;
    case SDL_SCANCODE_KP_9: return SDLK_PAGEUP;
    case SDL_SCANCODE_KP_4: return SDLK_LEFT;
    case SDL_SCANCODE_KP_6: return SDLK_RIGHT;
    case SDL_SCANCODE_KP_1: return SDLK_END;
    case SDL_SCANCODE_KP_2: return SDLK_DOWN;
    case SDL_SCANCODE_KP_3: return SDLK_PAGEDOWN;
    case SDL_SCANCODE_KP_0: return SDLK_INSERT;
    case SDL_SCANCODE_KP_PERIOD: return SDLK_DELETE;
    default: return SDLK_UNKNOWN;
  }
}

bool is_keypad_digit_key(SDL_Scancode sc) {
  return (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_0) || sc == SDL_SCANCODE_KP_PERIOD;
}

// The PC scan code of a physical letter or digit key (Alt combinations report the key,
// not the character of the layout).
std::optional<uint8_t> alt_scan_code(SDL_Scancode sc) {
  static constexpr uint8_t kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                           49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return kLetters[sc - SDL_SCANCODE_A];
  // Alt with 1..9, 0, minus and equals gives 120..131.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return static_cast<uint8_t>(120 + (sc - SDL_SCANCODE_1));
  if (sc == SDL_SCANCODE_MINUS) return 130;
  if (sc == SDL_SCANCODE_EQUALS) return 131;
  return std::nullopt;
}

// The letter (0 = A) for Ctrl: the layout's Latin letter, or on a layout without Latin
// letters (Cyrillic) the letter of the same key of the US layout.
std::optional<int> control_letter(SDL_Keycode sym, SDL_Scancode sc) {
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<int>(sym - SDLK_a);
  if (sym >= 0x80 && sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<int>(sc - SDL_SCANCODE_A);
  return std::nullopt;
}

KeyDownResult deliver(uint8_t code, bool extended = false) {
  return KeyDownResult{Action::deliver, pc::PcKey{code, extended}, true};
}

KeyDownResult swallow() { return KeyDownResult{Action::none, {}, true}; }

// A key that types a character: text input delivers it, unless a modifier changed it.
bool types_character(SDL_Keycode sym) { return sym >= 0x20 && sym != SDLK_DELETE && !(sym & SDLK_SCANCODE_MASK); }

}  // namespace

KeyDownResult map_key_down(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod) {
  Modifier m = modifier_of(mod);
  bool any_alt = (mod & KMOD_ALT) != 0;

  if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && any_alt)
    return KeyDownResult{Action::toggle_fullscreen, {}, true};

  // Keypad digits type digits with Num Lock and act as cursor keys without it; Shift
  // turns the one into the other.
  if (is_keypad_digit_key(scancode)) {
    bool num_lock = (mod & KMOD_NUM) != 0;
    bool shift = (mod & KMOD_SHIFT) != 0;
    if (num_lock != shift) return {};  // the digit comes as text
    SDL_Keycode cursor = keypad_cursor_key(scancode);
    if (cursor == SDLK_UNKNOWN) return swallow();  // the middle key (5) does nothing
    sym = cursor;
    if (m == Modifier::shift) m = Modifier::none;
  }

  if (auto codes = function_key(sym)) return deliver(pick(*codes, m), true);
  if (auto codes = cursor_key(sym)) return deliver(pick(*codes, m), true);

  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return deliver(m == Modifier::ctrl ? 10 : 13);
    case SDLK_ESCAPE: return m == Modifier::alt ? deliver(1, true) : deliver(27);
    case SDLK_TAB:
      if (m == Modifier::shift) return deliver(15, true);
      if (m == Modifier::ctrl) return deliver(148, true);
      if (m == Modifier::alt) return deliver(165, true);
      return deliver(9);
    case SDLK_BACKSPACE:
      if (m == Modifier::ctrl) return deliver(127);
      if (m == Modifier::alt) return deliver(14, true);
      return deliver(8);
    default: break;
  }

  if (m == Modifier::alt) {
    if (mod & KMOD_CTRL) return swallow();
    if (auto scan = alt_scan_code(scancode)) return deliver(*scan, true);
    return types_character(sym) ? swallow() : KeyDownResult{};
  }
  if (m == Modifier::ctrl) {
    if (auto letter = control_letter(sym, scancode)) return deliver(static_cast<uint8_t>(*letter + 1));
    return types_character(sym) ? swallow() : KeyDownResult{};
  }
  return {};
}

std::vector<pc::PcKey> map_text_input(std::string_view utf8) {
  std::vector<pc::PcKey> keys;
  while (!utf8.empty()) {
    std::size_t length = 0;
    auto c = pc::decode_utf8(utf8, length);
    if (!c) {
      utf8.remove_prefix(1);  // not UTF-8: skip the byte
      continue;
    }
    utf8.remove_prefix(length);
    if (auto byte = pc::unicode_to_cp866(*c)) keys.push_back(pc::PcKey{*byte, false});
  }
  return keys;
}

}  // namespace frontends
